// The header of a project page. A printf format: the path of its picture, its
// name, its income and its expense (0 or below).
layer = "head" : table = "head" : {
    row [0] = {48, 1};
    cell [0][0] = {56}, {
        image = {"IMG_CENTER IMG_VCENTER"};
        print(image, "%s");
    };
    cell [0][1] = {160, 1}, {
        font = {"宋体", 16, "TXT_LEFT TXT_VCENTER"};
        color = {text, RGB(255, 30, 60, 120)};
        print("%s");
    };
    cell [0][2] = {160}, {
        font = {"宋体", 12, "TXT_LEFT TXT_VCENTER"};
        color = {text, RGB(255, 0, 128, 0)};
        print("收入: %.2lf");
    };
    cell [0][3] = {160}, {
        color = {text, RGB(255, 160, 0, 0)};
        print("支出: %.2lf");
    };
};
