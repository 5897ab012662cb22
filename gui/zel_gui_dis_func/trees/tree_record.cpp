/*
 * Copies what the trees show of a category or a project into one common record, so that the tree
 * code needs no version for each type. The name becomes a string of its own, independent of the
 * source record.
 */
#include "gui/zel_gui_dis_func/trees/tree_record.h"

#include "base/text/fixed_field.h"
#include "gui/zel_gui_dis_func/trees/combo_refill.h"

namespace dis_func {

TreeRecord TreeRecordOf(const BillType& category) {
  TreeRecord record;
  record.id = category.id;
  record.parent_id = category.parent_id;
  record.depth = category.depth;
  record.position = category.position;
  record.type = category.type;
  record.color = category.color;
  record.entity_flag = category.entity_flag;
  record.name = base::FieldText(category.name);
  return record;
}

// `type` is not set here and keeps its default 0.
TreeRecord TreeRecordOf(const ProjectInfo& project) {
  TreeRecord record;
  record.id = project.id;
  record.parent_id = project.parent_id;
  record.depth = project.depth;
  record.position = project.position;
  record.color = project.color;
  record.entity_flag = project.entity_flag;
  record.name = base::FieldText(project.name);
  return record;
}

}  // namespace dis_func
