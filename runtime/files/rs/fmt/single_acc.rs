// The header of an account page. A printf format: the path of its picture, its
// name, its income and its expense (both 0 or above, as the bill lists show
// them). The name and each figure have a line of their own as wide as the
// header, so that a figure shows whole however narrow the page.
layer = "head" : table = "head" : {
    row [0] = {108, 1};
    cell [0][0] = {56}, {
        image = {"IMG_CENTER IMG_VCENTER"};
        print(image, "%s");
    };
    cell [0][1] = {0, 1}, {
        table = "lines" : {
            row [0] = {44, 1}, {32}, {32};
            cell [0][0] = {0, 1}, {
                font = {"宋体", 16, "TXT_LEFT TXT_VCENTER"};
                color = {text, RGB(255, 30, 60, 120)};
                print("%s");
            };
            cell [1][0] = {0, 1}, {
                font = {"宋体", 12, "TXT_LEFT TXT_VCENTER"};
                color = {text, RGB(255, 0, 128, 0)};
                print("收入: %.2lf");
            };
            cell [2][0] = {0, 1}, {
                color = {text, RGB(255, 160, 0, 0)};
                print("支出: %.2lf");
            };
        };
    };
};
