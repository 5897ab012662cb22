// The function navigation page: three links a row, so every one shows
// in the smallest main window. A printf format: the six values are the
// sync picture, its action twice, the picture of the changes waiting for
// the server, and its action twice. A literal per cent sign is written
// twice here.
layer = "nav" : table = "nav" : {
    row [0] = {56}, {8}, {32}, {32}, {32}, {32}, {32}, {32}, {32}, {0, 1};
    cell [0][0] = {600, 1}, {
        font = {"宋体", 18, "TXT_LEFT TXT_VCENTER"};
        color = {text, RGB(255, 30, 60, 120)};
        print("  功能导航");
    };
    cell [1][0] = {600, 1};

    cell [2][0] = {64}, {
        font = {"宋体", 12, "TXT_CENTER TXT_VCENTER"};
        color = {text, RGB(255, 60, 60, 60)};
        print("记账");
        element = {"ELE_HOT_TRACK ELE_HOT_BORDER ELE_ACT_CLICK"};
        color = {text, RGB(255, 0, 0, 255)};
    };
    cell [2][1] = {96}, { print("记一笔", onclick = "rs_act_record_br"); };
    cell [2][2] = {96}, { print("自动记账", onclick = "rs_act_br_automation"); };
    cell [2][3] = {96}, { print("快速统计", onclick = "rs_act_statistic"); };
    cell [2][4] = {0, 1};

    cell [3][0] = {64}, {
        element = {"ELE_STATIC"};
        color = {text, RGB(255, 60, 60, 60)};
        print("管理");
        element = {"ELE_HOT_TRACK ELE_HOT_BORDER ELE_ACT_CLICK"};
        color = {text, RGB(255, 0, 0, 255)};
    };
    cell [3][1] = {96}, { print("账户管理", onclick = "rs_act_accounting_acc"); };
    cell [3][2] = {96}, { print("人员管理", onclick = "rs_act_person"); };
    cell [3][3] = {96}, { print("项目管理", onclick = "rs_act_project"); };
    cell [3][4] = {0, 1};
    cell [4][0] = {64};
    cell [4][1] = {96}, { print("支出类别", onclick = "rs_act_bill_type"); };
    cell [4][2] = {0, 1};

    cell [5][0] = {64}, {
        element = {"ELE_STATIC"};
        color = {text, RGB(255, 60, 60, 60)};
        print("同步");
        element = {"ELE_HOT_TRACK ELE_HOT_BORDER ELE_ACT_CLICK ELE_ACT_DCLICK"};
        image = {"IMG_CENTER IMG_VCENTER"};
    };
    cell [5][1] = {32}, { print(image, "%s", onclick = "%s", ondclick = "%s"); };
    cell [5][2] = {96}, {
        color = {text, RGB(255, 0, 0, 255)};
        print("一键同步", onclick = "rs_act_one_key_sync");
    };
    cell [5][3] = {32}, { print(image, "%s", onclick = "%s", ondclick = "%s"); };
    cell [5][4] = {0, 1};

    cell [6][0] = {64}, {
        element = {"ELE_STATIC"};
        color = {text, RGB(255, 60, 60, 60)};
        print("帮助");
        element = {"ELE_HOT_TRACK ELE_HOT_BORDER ELE_ACT_CLICK"};
        color = {text, RGB(255, 0, 0, 255)};
    };
    cell [6][1] = {96}, { print("三分钟教程", onclick = "rs_3_minute_tutorial"); };
    cell [6][2] = {96}, { print("版本历史", onclick = "rs_publish_history"); };
    cell [6][3] = {96}, { print("问题与建议", onclick = "rs_bug_and_suggest"); };
    cell [6][4] = {0, 1};
    cell [7][0] = {64};
    cell [7][1] = {96}, { print("博客", onclick = "rs_bax_blog"); };
    cell [7][2] = {0, 1};

    cell [8][0] = {64};
    cell [8][1] = {96}, { print("退出", onclick = "rs_act_exit"); };
    cell [8][2] = {0, 1};
    cell [9][0] = {600, 1};
};
