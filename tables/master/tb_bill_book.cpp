/*
 * Sets up the bill book table on top of CTableOf.
 */
#include "tables/master/tb_bill_book.h"

CTBBillBook::CTBBillBook(CHalcorRoot* root, TableChangeCallback callback)
    : CTableOf(root, "CTBBillBook", callback, kEntityBillBook) {}
