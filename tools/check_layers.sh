#!/usr/bin/env bash
# Fails when a production source includes a header of a higher layer, of a
# folder beside it on the same layer, or of a test-only folder, naming the
# file and line. Above the host only its surface host/api/ may be included.
# Tests (*_test.cpp, testing/ folders), tools/, bench/ and fuzz/ are exempt.
# Also fails when it reads no source at all (outside a git work tree).
#
# Layers, lowest first (a folder may include its own layer's folder and any
# lower layer):
#   platform < base < md_model < host/api < host, host/xml < metadata <
#   metadata/codecs < tables < biz_fa_src < render, zora < gui, kerno, enc_dec
# Inside biz_fa_src/ each business object's folder is a layer of its own:
#   runtime < pool < net_user < admin < finace < user < system < updater
# Inside gui/ each folder is a floor of its own:
#   data < kit < controls, ext < zel_gui_dis_func < the business areas < shell
# The business areas (admin, bills, find_stats, master, nav, network,
# organizer, rules, start, update) share one floor, so none includes another;
# only the shell puts them together. The gui folders and kerno and enc_dec
# never include each other.
# ui stands apart: it includes only platform and base, and only gui and
# render include it.
set -euo pipefail
cd "$(dirname "$0")/.."

# The folder a path or an include names: the longest known prefix.
folder_of() {
  case "$1" in
    ui/*) echo ui ;;
    platform/*) echo platform ;;
    base/*) echo base ;;
    md_model/*) echo md_model ;;
    host/api/*) echo host/api ;;
    host/xml/*) echo host/xml ;;
    host/*) echo host ;;
    metadata/codecs/*) echo metadata/codecs ;;
    metadata/* | md/*) echo metadata ;;
    tables/*) echo tables ;;
    biz_fa_src/*/*) echo "$1" | cut -d/ -f1-2 ;;
    biz_fa_src/*) echo biz_fa_src ;;
    render/*) echo render ;;
    zora/*) echo zora ;;
    gui/*/*) rest=${1#gui/} && echo "gui/${rest%%/*}" ;;
    gui/*) echo gui ;;
    kerno/*) echo kerno ;;
    enc_dec/*) echo enc_dec ;;
    *) echo "" ;;
  esac
}

# The layer of a folder (a higher number is a higher layer); -1 for a folder
# outside the order.
rank_of() {
  case "$1" in
    platform) echo 0 ;; base) echo 10 ;; md_model) echo 20 ;; host/api) echo 30 ;;
    host | host/xml) echo 40 ;; metadata) echo 50 ;; metadata/codecs) echo 55 ;; tables) echo 60 ;;
    biz_fa_src/runtime) echo 70 ;; biz_fa_src/pool) echo 71 ;; biz_fa_src/net_user) echo 72 ;;
    biz_fa_src/admin) echo 73 ;; biz_fa_src/finace) echo 74 ;; biz_fa_src/user) echo 75 ;;
    biz_fa_src/system) echo 76 ;; biz_fa_src/updater) echo 77 ;;
    render | zora) echo 80 ;; kerno | enc_dec) echo 90 ;;
    gui/data) echo 90 ;; gui/kit) echo 91 ;; gui/controls | gui/ext) echo 92 ;;
    gui/zel_gui_dis_func) echo 93 ;;
    gui/admin | gui/bills | gui/find_stats | gui/master | gui/nav | gui/network | \
      gui/organizer | gui/rules | gui/start | gui/update) echo 94 ;;
    gui/shell) echo 95 ;;
    *) echo -1 ;;
  esac
}

# Answers the reason an include from folder $1 of header $2 is refused, or
# nothing when it is allowed.
refusal() {
  local from=$1 header=$2 to
  case "$header" in */testing/*) echo "test-only header"; return ;; esac
  to=$(folder_of "$header")
  [ -z "$to" ] || [ "$to" = "$from" ] && return
  if [ "$from" = ui ]; then
    case "$to" in platform | base) return ;; esac
    echo "ui includes only platform and base"; return
  fi
  if [ "$to" = ui ]; then
    case "$from" in gui/* | render) return ;; esac
    echo "only gui and render include ui"; return
  fi
  local from_rank to_rank
  from_rank=$(rank_of "$from")
  to_rank=$(rank_of "$to")
  if [ "$from_rank" -lt 0 ]; then echo "$from is in no layer (tools/check_layers.sh)"; return; fi
  if [ "$to_rank" -lt 0 ]; then echo "$to is in no layer (tools/check_layers.sh)"; return; fi
  if [ "$to_rank" -gt "$from_rank" ]; then echo "upward ($from includes $to)"; return; fi
  if [ "$to_rank" -eq "$from_rank" ]; then echo "sideways ($from includes $to)"; return; fi
  # The top floor's folders stand side by side, whatever their ranks.
  if [ "$to_rank" -ge 90 ] && [ "${from%%/*}" != "${to%%/*}" ]; then
    echo "sideways ($from includes $to)"; return
  fi
  if [ "$from_rank" -gt 40 ] && [ "$to_rank" -eq 40 ]; then echo "above the host only host/api/ may be included"; fi
}

status=0
read_files=0
declare -A verdicts
while IFS= read -r file; do
  read_files=$((read_files + 1))
  case "$file" in
    tools/* | bench/* | fuzz/* | */testing/* | *_test.cpp | */testdata/*) continue ;;
  esac
  from=$(folder_of "$file")
  [ -n "$from" ] || continue
  while IFS=: read -r line header; do
    # Each verdict is worked out once: a subshell per include is most of the time.
    key="$from>$header"
    if [ -z "${verdicts[$key]+set}" ]; then verdicts[$key]=$(refusal "$from" "$header"); fi
    why=${verdicts[$key]}
    if [ -n "$why" ]; then
      echo "$file:$line: #include \"$header\": $why"
      status=1
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
           sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/' || true)
done < <(git ls-files -- '*.cpp' '*.h' 2> /dev/null || true)
if [ $read_files -eq 0 ]; then
  echo "layers: no source read (run it inside the project's git work tree)"
  exit 1
fi
[ $status -eq 0 ] && echo "layers: every include points down or within its folder ($read_files files)"
exit $status
