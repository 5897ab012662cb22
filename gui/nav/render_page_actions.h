#pragma once
// What a click on an action element of the two rendered pages does: the
// start page's callback runs the login or the registration and, once either
// ends with OK, opens the function navigation page; the function page's
// callback opens pages, web pages and the tutorial, and ends the program.
// Actions are compared whole and exactly; a text the page does not know
// shows "<callback>: unknow rs script: <text>" and does nothing else. User-
// interface thread only (the script window calls them from its mouse
// handling).

// The start page's actions: "rs_act_login", "rs_act_register".
void act_rs_ui_face(const char* action);

// The function navigation page's actions: "rs_act_record_br",
// "rs_act_br_automation", "rs_act_statistic", "rs_act_accounting_acc",
// "rs_act_person", "rs_act_project" and "rs_act_bill_type" open their pages;
// "rs_publish_history", "rs_bug_and_suggest" and "rs_bax_blog" hand the
// start data's address to the desktop's opener, "rs_3_minute_tutorial" the
// tutorial's full path; "rs_act_one_key_sync" does nothing; "rs_act_exit"
// runs the system's shut-down chain.
void act_rs_func_navigate(const char* action);
