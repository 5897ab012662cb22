/*
 * Gives CTableOf the table's name and entity kind; the base does the rest.
 */
#include "tables/master/tb_acc_person.h"

CTBAccPerson::CTBAccPerson(CHalcorRoot* root, TableChangeCallback callback)
    : CTableOf(root, "CTBAccPerson", callback, kEntityPerson) {}
