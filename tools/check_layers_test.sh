#!/usr/bin/env bash
# Runs check_layers.sh over small planted trees: each case is one source that
# includes one header, and the check must pass it or refuse it with the
# reason named. Usage: check_layers_test.sh (exits non-zero on a failed case).
set -euo pipefail
script="$(cd "$(dirname "$0")" && pwd)/check_layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
# check <source> <included header> <expected: "pass" or a part of the refusal>
check() {
  local source=$1 header=$2 expected=$3 tree output status=0
  tree=$(mktemp -d "$work/tree.XXXXXX")
  mkdir -p "$tree/tools" "$tree/$(dirname "$source")"
  cp "$script" "$tree/tools/"
  printf '#include "%s"\n' "$header" > "$tree/$source"
  git -C "$tree" init -q
  git -C "$tree" add -A
  output=$(bash "$tree/tools/check_layers.sh" 2>&1) || status=$?
  if [ "$expected" = pass ]; then
    [ $status -eq 0 ] && return
  elif [ $status -ne 0 ] && grep -qF "$expected" <<< "$output"; then
    return
  fi
  echo "FAIL: $source including $header: expected $expected, got (exit $status):"
  echo "$output"
  failures=$((failures + 1))
}

# Down the window layer's floors.
check gui/shell/frame.cpp gui/master/page.h pass
check gui/master/page.cpp gui/zel_gui_dis_func/display.h pass
check gui/zel_gui_dis_func/display.cpp gui/controls/list.h pass
check gui/controls/list.h gui/kit/resources.h pass
check gui/kit/dialog.h gui/data/fetch.h pass
check gui/master/page.cpp ui/window.h pass
check gui/kit/dialog.cpp render/script.h pass
# Between two business areas, and up from the controls or the display.
check gui/master/page.cpp gui/start/login.h "sideways (gui/master includes gui/start)"
check gui/controls/list.cpp gui/master/page.h "upward (gui/controls includes gui/master)"
check gui/controls/list.cpp gui/unused/panel.h "sideways (gui/controls includes gui/unused)"
check gui/zel_gui_dis_func/display.cpp gui/bills/entry.h "upward"
check gui/master/page.cpp gui/shell/frame.h "upward"
check gui/data/fetch.cpp gui/kit/dialog.h "upward"
# The window folders and the other top-floor folders stand apart.
check gui/kit/dialog.cpp kerno/plugin.h "sideways (gui/kit includes kerno)"
check kerno/plugin.cpp gui/data/fetch.h "sideways (kerno includes gui/data)"
check render/script.cpp gui/kit/dialog.h "upward"
# Down the user object's floors and not up or sideways; to the other
# objects it is one folder.
check biz_fa_src/user/records/bills.cpp biz_fa_src/user/object/user.h pass
check biz_fa_src/user/journal/replay.cpp biz_fa_src/user/login/damage.h \
  "upward (biz_fa_src/user/journal includes biz_fa_src/user/login)"
check biz_fa_src/user/records/bills.cpp biz_fa_src/user/publish/publish.h \
  "sideways (biz_fa_src/user/records includes biz_fa_src/user/publish)"
check biz_fa_src/user/records/bills.cpp biz_fa_src/user/shared/helper.h "biz_fa_src/user/shared is on no floor"
check biz_fa_src/system/start.cpp biz_fa_src/user/login/password.h pass
# Down ui's floors; up or across them, and out of ui but to platform and base.
check ui/dialogs/ui_dialog.cpp ui/lists/ui_list_view.h pass
check ui/drawing/ui_dc.h ui/windows/ui_defs.h pass
check ui/controls/ui_edit.cpp platform/message_box.h pass
check ui/windows/ui_window.cpp ui/controls/ui_edit.h "upward (ui/windows includes ui/controls)"
check ui/layout/ui_frame.cpp ui/controls/ui_edit.h "sideways (ui/layout includes ui/controls)"
check ui/lists/ui_list_view.cpp gui/kit/dialog.h "ui includes only platform and base"
check kerno/plugin.cpp ui/windows/ui_window.h "only gui and render include ui"
# The folders inside a folder belong to it.
check gui/controls/lists/list.cpp gui/controls/helpers/helper.h pass
check biz_fa_src/user/journal/journal.cpp biz_fa_src/system/start.h "upward (biz_fa_src/user includes biz_fa_src/system)"

if [ $failures -ne 0 ]; then
  echo "check_layers: $failures case(s) failed"
  exit 1
fi
echo "check_layers: every case held"
