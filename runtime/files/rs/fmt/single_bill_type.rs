// The header of a category page. A printf format: the path of its picture,
// its kind ("收入" or "支出"), its name and the total of its bills as a
// positive amount. The total has a line of its own as wide as the header,
// so that it shows whole however narrow the page.
layer = "head" : table = "head" : {
    row [0] = {108, 1};
    cell [0][0] = {56}, {
        image = {"IMG_CENTER IMG_VCENTER"};
        print(image, "%s");
    };
    cell [0][1] = {0, 1}, {
        table = "lines" : {
            row [0] = {44, 1}, {32};
            cell [0][0] = {72}, {
                font = {"宋体", 12, "TXT_LEFT TXT_VCENTER"};
                color = {text, RGB(255, 90, 90, 90)};
                print("%s类别");
            };
            cell [0][1] = {0, 1}, {
                font = {"宋体", 16, "TXT_LEFT TXT_VCENTER"};
                color = {text, RGB(255, 30, 60, 120)};
                print("%s");
            };
            cell [1][0] = {0, 1}, {
                font = {"宋体", 12, "TXT_LEFT TXT_VCENTER"};
                color = {text, RGB(255, 60, 60, 60)};
                print("合计: %.2lf");
            };
        };
    };
};
