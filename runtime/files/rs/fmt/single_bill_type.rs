// The header of a category page. A printf format: the path of its picture,
// its kind ("收入" or "支出"), its name and the total of its bills as a
// positive amount.
layer = "head" : table = "head" : {
    row [0] = {48, 1};
    cell [0][0] = {56}, {
        image = {"IMG_CENTER IMG_VCENTER"};
        print(image, "%s");
    };
    cell [0][1] = {80}, {
        font = {"宋体", 12, "TXT_LEFT TXT_VCENTER"};
        color = {text, RGB(255, 90, 90, 90)};
        print("%s类别");
    };
    cell [0][2] = {160, 1}, {
        font = {"宋体", 16, "TXT_LEFT TXT_VCENTER"};
        color = {text, RGB(255, 30, 60, 120)};
        print("%s");
    };
    cell [0][3] = {160}, {
        font = {"宋体", 12, "TXT_LEFT TXT_VCENTER"};
        color = {text, RGB(255, 60, 60, 60)};
        print("合计: %.2lf");
    };
};
