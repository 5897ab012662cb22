// The start page: a greeting and the two ways in, logging in to a set or
// registering a new one. Both buttons are a filled rectangle with a label
// on it; rectangle and label carry the same action, so a click anywhere on
// the button acts.
layer = "face" : table = "face" : {
    row [0] = {80, 1}, {48}, {32}, {28}, {40}, {16}, {40}, {80, 1};
    cell [0][0] = {600, 1};
    cell [1][0] = {600, 1}, {
        font = {"宋体", 22, "TXT_CENTER TXT_VCENTER"};
        color = {text, RGB(255, 30, 60, 120)};
        print("欢迎使用个人记账");
    };
    cell [2][0] = {600, 1}, {
        font = {"宋体", 11, "TXT_CENTER TXT_VCENTER"};
        color = {text, RGB(255, 90, 90, 90)};
        print("登录已有的账套，或注册一个新的账套");
    };
    cell [3][0] = {600, 1};
    cell [4][0] = {0, 1};
    cell [4][1] = {160}, {
        element = {"ELE_HOT_TRACK ELE_HOT_BORDER ELE_ACT_CLICK"};
        color = {rect, RGB(255, 58, 110, 190)}, {text, RGB(255, 255, 255, 255)};
        font = {"宋体", 13, "TXT_CENTER TXT_VCENTER"};
        print(rect, onclick = "rs_act_login");
        print("登  录", onclick = "rs_act_login");
    };
    cell [4][2] = {0, 1};
    cell [5][0] = {600, 1};
    cell [6][0] = {0, 1};
    cell [6][1] = {160}, {
        color = {rect, RGB(255, 70, 150, 90)};
        print(rect, onclick = "rs_act_register");
        print("注  册", onclick = "rs_act_register");
        element = {"ELE_STATIC"};
    };
    cell [6][2] = {0, 1};
    cell [7][0] = {600, 1};
};
