font = {"宋体", 12, "TXT_CENTER TXT_VCENTER"} as title;
color = {text, RGB(255,0,0)}, {rect, RGB(128,0,0,255)};
layer = "main" : table = "outer", "TABLE_CENTER" : { row [2] = {20}, {30, 1, 10, 200};
  cell [0][0] = {100, 1}, { apply title; print("a\"b", onclick="act_a"); };
  cell [1][0] = {50}, { table = "inner" : { row [0] = {10}; cell [0][0] = {10}, { print(rect); }; }; };
  cell [1][1] = {50, 1, 20, 80}, { element = {"ELE_HOT_TRACK|ELE_ACT_CLICK"}; print(image, "./pic/x.png"); };
};
print(text); render("x");
