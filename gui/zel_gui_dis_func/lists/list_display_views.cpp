// The view forwarders: a dialog's view record handed to the dialog.

#include "gui/zel_gui_dis_func/lists/list_display.h"
#include "gui/zel_gui_dis_func/lists/view_change_sink.h"

namespace {

void Forward(GuiDataListener* listener, const void* data) {
  // The cast from the untyped owner applies no offset, so the owner must be the address of the
  // IViewChangeSink part itself; a dialog's plain this may point at another base, and the virtual
  // call would then go astray.
  static_cast<IViewChangeSink*>(listener->owner)->OnViewChanged(data);
}

}  // namespace

// The class definition is dropped here, so a sink that follows several views gets them all through
// one OnViewChanged, with only the pointer to tell them apart.
void ForwardViewMgrBillRecord(GuiDataListener* listener, const MdClassDef*, void* data) { Forward(listener, data); }
void ForwardViewMgrAccountingAccount(GuiDataListener* listener, const MdClassDef*, void* data) {
  Forward(listener, data);
}
void ForwardViewMgrAccPerson(GuiDataListener* listener, const MdClassDef*, void* data) { Forward(listener, data); }
void ForwardViewMgrBillType(GuiDataListener* listener, const MdClassDef*, void* data) { Forward(listener, data); }
void ForwardViewMgrProject(GuiDataListener* listener, const MdClassDef*, void* data) { Forward(listener, data); }
void ForwardViewQuickSummary(GuiDataListener* listener, const MdClassDef*, void* data) { Forward(listener, data); }
void ForwardViewPopBRAutomation(GuiDataListener* listener, const MdClassDef*, void* data) { Forward(listener, data); }
void ForwardViewComplexFind(GuiDataListener* listener, const MdClassDef*, void* data) { Forward(listener, data); }
void ForwardViewOneKeySync(GuiDataListener* listener, const MdClassDef*, void* data) { Forward(listener, data); }
