/* The render script grammar for bison, the reference the render benchmark
   compiles against. Each production hands its bound codes, in right-hand
   order, to RsCode when it is reduced, with the view of the terminal that
   filled the position (kRsNone for a non-terminal). */
%define api.prefix {rs}
%define api.value.type {struct RsView}
%code requires {
#include "render_reference.h"
}
%code {
int rslex(void);
static void rserror(const char* message) { (void)message; }
static const struct RsView kRsNone = {0, 0};
}

%token TK_LL_BRACKET TK_LR_BRACKET TK_COMMA TK_COLON TK_SIMIC TK_SET TK_ML_BRACKET TK_MR_BRACKET TK_AS
%token TK_BL_BRACKET TK_BR_BRACKET TK_APPLY TK_CELL TK_COLOR TK_CRLF TK_D_STRING TK_ELEMENT TK_FONT
%token TK_HEIGHT TK_HEX_VAL TK_IDENTITY TK_IMAGE TK_INCLUDE TK_INT_VAL TK_LAYER TK_LINE TK_ONCLICK
%token TK_ONDCLICK TK_ONRCLICK TK_PEN TK_PRINT TK_RECT TK_RECT_BORDER TK_RENDER TK_REV_RGB TK_RGB
%token TK_ROW TK_TABLE TK_TEXT TK_WIDTH TK_BAD
%start root

%%
root
    : render_root
    ;
render_root
    : render_statement
    | render_root render_statement
    ;
render_statement
    : st_include
    | st_style
    | st_layer
    | st_function
    ;
st_include
    : TK_INCLUDE TK_D_STRING
    ;
st_style
    : style_exp TK_SIMIC  { RsCode(0, $2); }
    | style_exp TK_AS TK_IDENTITY TK_SIMIC  { RsCode(1, kRsNone); RsCode(2, $3); RsCode(3, $4); }
    ;
style_exp
    : style_font  { RsCode(4, kRsNone); }
    | style_color  { RsCode(5, kRsNone); }
    | style_pen  { RsCode(6, kRsNone); }
    | style_image  { RsCode(7, kRsNone); }
    | style_rect  { RsCode(8, kRsNone); }
    | style_element  { RsCode(9, kRsNone); }
    ;
style_font
    : TK_FONT TK_SET TK_BL_BRACKET TK_D_STRING TK_BR_BRACKET  { RsCode(10, $4); }
    | TK_FONT TK_SET TK_BL_BRACKET TK_D_STRING TK_COMMA TK_INT_VAL TK_BR_BRACKET  { RsCode(11, $4); RsCode(12, $6); }
    | TK_FONT TK_SET TK_BL_BRACKET TK_D_STRING TK_COMMA TK_INT_VAL TK_COMMA TK_D_STRING TK_BR_BRACKET  { RsCode(13, $4); RsCode(14, $6); RsCode(15, $8); }
    ;
style_color
    : TK_COLOR TK_SET color_def_lst
    ;
color_def_lst
    : color_def  { RsCode(16, kRsNone); }
    | color_def_lst TK_COMMA color_def  { RsCode(17, kRsNone); }
    ;
color_def
    : TK_BL_BRACKET color_ass TK_COMMA color_val TK_BR_BRACKET
    ;
color_ass
    : TK_TEXT  { RsCode(18, $1); }
    | TK_PEN  { RsCode(19, $1); }
    | TK_RECT  { RsCode(20, $1); }
    | TK_RECT_BORDER  { RsCode(21, $1); }
    ;
color_val
    : cor_header TK_LL_BRACKET TK_INT_VAL TK_COMMA TK_INT_VAL TK_COMMA TK_INT_VAL TK_LR_BRACKET  { RsCode(22, $3); RsCode(23, $5); RsCode(24, $7); RsCode(25, $8); }
    | cor_header TK_LL_BRACKET TK_INT_VAL TK_COMMA TK_INT_VAL TK_COMMA TK_INT_VAL TK_COMMA TK_INT_VAL TK_LR_BRACKET  { RsCode(26, $3); RsCode(27, $5); RsCode(28, $7); RsCode(29, $9); RsCode(30, $10); }
    ;
cor_header
    : TK_RGB  { RsCode(31, $1); }
    | TK_REV_RGB  { RsCode(32, $1); }
    ;
style_pen
    : TK_PEN TK_SET TK_BL_BRACKET TK_INT_VAL TK_BR_BRACKET  { RsCode(33, $4); }
    | TK_PEN TK_SET TK_BL_BRACKET TK_D_STRING TK_BR_BRACKET  { RsCode(34, $4); }
    | TK_PEN TK_SET TK_BL_BRACKET TK_INT_VAL TK_COMMA TK_D_STRING TK_BR_BRACKET  { RsCode(35, $4); RsCode(36, $6); }
    ;
style_image
    : TK_IMAGE TK_SET TK_BL_BRACKET TK_D_STRING TK_BR_BRACKET  { RsCode(37, $4); }
    ;
style_rect
    : TK_RECT TK_SET TK_BL_BRACKET TK_D_STRING TK_BR_BRACKET  { RsCode(38, $4); }
    | TK_RECT TK_SET TK_BL_BRACKET TK_INT_VAL TK_COMMA TK_D_STRING TK_BR_BRACKET  { RsCode(39, $4); RsCode(40, $6); }
    ;
style_element
    : TK_ELEMENT TK_SET TK_BL_BRACKET TK_D_STRING TK_BR_BRACKET  { RsCode(41, $4); }
    ;
st_layer
    : TK_LAYER TK_SET TK_D_STRING TK_COLON table_lst
    ;
table_lst
    : table_def
    | table_lst table_def
    ;
table_def
    : table_header TK_COLON TK_BL_BRACKET row_def cell_lst TK_BR_BRACKET TK_SIMIC  { RsCode(42, kRsNone); RsCode(43, kRsNone); RsCode(44, kRsNone); RsCode(45, $7); }
    | table_header TK_COLON TK_BL_BRACKET st_func_lst row_def cell_lst TK_BR_BRACKET TK_SIMIC  { RsCode(46, kRsNone); RsCode(47, kRsNone); RsCode(48, kRsNone); RsCode(49, $8); }
    ;
st_func_lst
    : st_function
    | st_func_lst st_function
    ;
table_header
    : TK_TABLE TK_SET TK_D_STRING  { RsCode(50, $1); RsCode(51, $3); }
    | TK_TABLE TK_SET TK_D_STRING TK_COMMA TK_D_STRING  { RsCode(52, $1); RsCode(53, $3); RsCode(54, $5); }
    ;
row_def
    : TK_ROW TK_ML_BRACKET TK_INT_VAL TK_MR_BRACKET TK_SET row_height_lst TK_SIMIC  { RsCode(55, $5); RsCode(56, $7); }
    ;
row_height_lst
    : row_height  { RsCode(57, kRsNone); }
    | row_height_lst TK_COMMA row_height  { RsCode(58, kRsNone); }
    ;
row_height
    : TK_BL_BRACKET TK_INT_VAL TK_BR_BRACKET  { RsCode(59, $2); }
    | TK_BL_BRACKET TK_INT_VAL TK_COMMA TK_INT_VAL TK_BR_BRACKET  { RsCode(60, $2); RsCode(61, $4); }
    | TK_BL_BRACKET TK_INT_VAL TK_COMMA TK_INT_VAL TK_COMMA TK_INT_VAL TK_BR_BRACKET  { RsCode(62, $2); RsCode(63, $4); RsCode(64, $6); }
    | TK_BL_BRACKET TK_INT_VAL TK_COMMA TK_INT_VAL TK_COMMA TK_INT_VAL TK_COMMA TK_INT_VAL TK_BR_BRACKET  { RsCode(65, $2); RsCode(66, $4); RsCode(67, $6); RsCode(68, $8); }
    ;
cell_lst
    : cell_def
    | cell_lst cell_def
    ;
cell_def
    : cell_header TK_SIMIC  { RsCode(69, $2); }
    | cell_header TK_COMMA cell_body TK_SIMIC  { RsCode(70, kRsNone); }
    ;
cell_body
    : TK_BL_BRACKET cell_statements TK_BR_BRACKET
    ;
cell_header
    : TK_CELL TK_ML_BRACKET TK_INT_VAL TK_MR_BRACKET TK_ML_BRACKET TK_INT_VAL TK_MR_BRACKET TK_SET cell_width  { RsCode(71, $3); RsCode(72, $6); }
    ;
cell_width
    : TK_BL_BRACKET TK_INT_VAL TK_BR_BRACKET  { RsCode(73, $2); }
    | TK_BL_BRACKET TK_INT_VAL TK_COMMA TK_INT_VAL TK_BR_BRACKET  { RsCode(74, $2); RsCode(75, $4); }
    | TK_BL_BRACKET TK_INT_VAL TK_COMMA TK_INT_VAL TK_COMMA TK_INT_VAL TK_BR_BRACKET  { RsCode(76, $2); RsCode(77, $4); RsCode(78, $6); }
    | TK_BL_BRACKET TK_INT_VAL TK_COMMA TK_INT_VAL TK_COMMA TK_INT_VAL TK_COMMA TK_INT_VAL TK_BR_BRACKET  { RsCode(79, $2); RsCode(80, $4); RsCode(81, $6); RsCode(82, $8); }
    ;
cell_statements
    : cell_statement
    | cell_statements cell_statement
    ;
cell_statement
    : st_include
    | st_style
    | st_function
    | table_def
    ;
st_function
    : func_print  { RsCode(83, kRsNone); }
    | func_render  { RsCode(84, kRsNone); }
    | func_apply
    ;
func_print
    : print TK_LL_BRACKET ele_type print_tail  { RsCode(85, kRsNone); }
    | print TK_LL_BRACKET TK_D_STRING print_tail  { RsCode(86, $3); }
    | print TK_LL_BRACKET ele_type TK_COMMA TK_D_STRING print_tail  { RsCode(87, $5); }
    ;
print
    : TK_PRINT  { RsCode(88, $1); }
    ;
ele_type
    : TK_TEXT  { RsCode(89, $1); }
    | TK_IMAGE  { RsCode(90, $1); }
    | TK_RECT  { RsCode(91, $1); }
    | TK_LINE  { RsCode(92, $1); }
    | TK_CRLF  { RsCode(93, $1); }
    ;
print_tail
    : TK_LR_BRACKET TK_SIMIC
    | TK_COMMA pr_tail_lst TK_LR_BRACKET TK_SIMIC
    ;
pr_tail_lst
    : tail_unit
    | pr_tail_lst TK_COMMA tail_unit
    ;
tail_unit
    : TK_ONCLICK TK_SET TK_D_STRING  { RsCode(94, $3); }
    | TK_ONDCLICK TK_SET TK_D_STRING  { RsCode(95, $3); }
    | TK_ONRCLICK TK_SET TK_D_STRING  { RsCode(96, $3); }
    ;
func_render
    : TK_RENDER TK_LL_BRACKET d_string_lst TK_LR_BRACKET TK_SIMIC
    ;
d_string_lst
    : TK_D_STRING
    | d_string_lst TK_COMMA TK_D_STRING
    ;
func_apply
    : TK_APPLY style_lst TK_SIMIC
    ;
style_lst
    : TK_IDENTITY  { RsCode(97, $1); }
    | style_lst TK_COMMA TK_IDENTITY  { RsCode(98, $3); }
    ;
