#pragma once
// The rendered headers of the single-entity pages (account, person,
// category, project): a script window that shows the entity's picture,
// name and money totals from the format that its start-data key names
// (rs_fmt_single_acc, rs_fmt_single_person, rs_fmt_single_bill_type,
// rs_fmt_single_project). A page binds its header once it knows its entity;
// the header is drawn at once and again whenever its item is published (a
// bill of the entity changed). Drawing follows render_page_display.h: the
// format file is read anew each time, and a notification from another
// thread draws on the user-interface thread.

#include <cstdint>

#include "biz_fa_src/pool/gui_data_pool.h"

class CRenderWndScript;

enum class EntityHeader { kAccount, kPerson, kBillType, kProject };

// Subscribes `window` (made already; the owner, as a CRenderWndScript*) to
// the header item of record `id` of `kind` ("账户-%d", "人员-%d", "科目-%d",
// "项目-%d") with the kind's display function, the fetch flag and `id` as
// the provider's argument. The page removes the window's listeners
// (UnsubscribeAll with `window`) before the window goes.
void SubscribeEntityHeader(CGuiDataPool* pool, CRenderWndScript* window, EntityHeader kind, int32_t id);

// The rule page's head: subscribes `window` (as above) to the page's own
// bill list item `bills_item` (a VEC_BillRecord whose filter names the
// rule); user-interface thread only. The head is drawn once the caller's
// work is done, and again after every publication of the bills, then on the
// user-interface thread (the rule and the bills are read there, outside the
// user object's call that published them). It shows, in the account page's
// format, the rule's name and the sums of every bill the rule recorded, not
// only of the bills the list shows.
void SubscribeRuleHeader(CGuiDataPool* pool, CRenderWndScript* window, const char* bills_item);

// The display functions; the values each passes to its format, in order:
// the picture's path (text), the name (text), the income (double) and the
// expense (double, 0 or above: the bill lists show an expense unsigned).
// The rule page's passes the same values for its rule.
void RenderSingleAccPage(GuiDataListener* listener, const MdClassDef* type, void* data);
void RenderSinglePersonPage(GuiDataListener* listener, const MdClassDef* type, void* data);
void RenderSingleProjectPage(GuiDataListener* listener, const MdClassDef* type, void* data);
void RenderSingleRulePage(GuiDataListener* listener, const MdClassDef* type, void* data);
// The category's: the picture's path (text), "收入" for an income category
// and "支出" otherwise (text), the name (text) and the total of its bills
// as a positive amount (double).
void RenderSingleBillTypePage(GuiDataListener* listener, const MdClassDef* type, void* data);
