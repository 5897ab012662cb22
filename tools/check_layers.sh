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
# Inside biz_fa_src/user/ each folder is a floor of its own (to every other
# folder the user object is one):
#   journal < object < records, publish < login
# Inside gui/ each folder is a floor of its own:
#   data < kit < controls, unused < zel_gui_dis_func < the business areas < shell
# The business areas (admin, bills, find_stats, master, nav, network,
# organizer, rules, start, update) share one floor, so none includes another;
# only the shell puts them together. The gui folders and kerno and enc_dec
# never include each other.
# ui stands apart: it includes only platform and base, and only gui and
# render include it. Inside ui/ each folder is a floor of its own:
#   windows < drawing < layout, controls < lists < dialogs
# layout and controls share a floor, so neither includes the other. The
# folders inside a folder named here (gui/controls/lists/, tables/bill_file/,
# ...) belong to it.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each function answers through a variable (folder, rank, why) rather than
# its output, so the check forks no process per include.

# The folder a path or an include names: the longest known prefix.
folder_of() {
  local rest
  case "$1" in
    ui/*/*) rest=${1#ui/} && folder="ui/${rest%%/*}" ;;
    ui/*) folder=ui ;;
    platform/*) folder=platform ;;
    base/*) folder=base ;;
    md_model/*) folder=md_model ;;
    host/api/*) folder=host/api ;;
    host/xml/*) folder=host/xml ;;
    host/*) folder=host ;;
    metadata/codecs/*) folder=metadata/codecs ;;
    metadata/* | md/*) folder=metadata ;;
    tables/*) folder=tables ;;
    biz_fa_src/user/*/*) rest=${1#biz_fa_src/user/} && folder="biz_fa_src/user/${rest%%/*}" ;;
    biz_fa_src/*/*) rest=${1#biz_fa_src/} && folder="biz_fa_src/${rest%%/*}" ;;
    biz_fa_src/*) folder=biz_fa_src ;;
    render/*) folder=render ;;
    zora/*) folder=zora ;;
    gui/*/*) rest=${1#gui/} && folder="gui/${rest%%/*}" ;;
    gui/*) folder=gui ;;
    kerno/*) folder=kerno ;;
    enc_dec/*) folder=enc_dec ;;
    *) folder="" ;;
  esac
}

# The layer of a folder (a higher number is a higher layer); -1 for a folder
# outside the order.
rank_of() {
  case "$1" in
    platform) rank=0 ;; base) rank=10 ;; md_model) rank=20 ;; host/api) rank=30 ;;
    host | host/xml) rank=40 ;; metadata) rank=50 ;; metadata/codecs) rank=55 ;; tables) rank=60 ;;
    biz_fa_src/runtime) rank=70 ;; biz_fa_src/pool) rank=71 ;; biz_fa_src/net_user) rank=72 ;;
    biz_fa_src/admin) rank=73 ;; biz_fa_src/finace) rank=74 ;; biz_fa_src/user) rank=75 ;;
    biz_fa_src/system) rank=76 ;; biz_fa_src/updater) rank=77 ;;
    render | zora) rank=80 ;; kerno | enc_dec) rank=90 ;;
    gui/data) rank=90 ;; gui/kit) rank=91 ;; gui/controls | gui/unused) rank=92 ;;
    gui/zel_gui_dis_func) rank=93 ;;
    gui/admin | gui/bills | gui/find_stats | gui/master | gui/nav | gui/network | \
      gui/organizer | gui/rules | gui/start | gui/update) rank=94 ;;
    gui/shell) rank=95 ;;
    # ui's floors, ranked among themselves only: ui meets no other layer here.
    ui/windows) rank=100 ;; ui/drawing) rank=101 ;; ui/layout | ui/controls) rank=102 ;;
    ui/lists) rank=103 ;; ui/dialogs) rank=104 ;;
    *) rank=-1 ;;
  esac
}

# The floor of a folder inside biz_fa_src/user (a higher number is a higher
# floor); -1 for one outside the order.
user_floor_of() {
  case "$1" in
    biz_fa_src/user/journal) floor=0 ;; biz_fa_src/user/object) floor=1 ;;
    biz_fa_src/user/records | biz_fa_src/user/publish) floor=2 ;; biz_fa_src/user/login) floor=3 ;;
    *) floor=-1 ;;
  esac
}

# Sets why to the reason an include between two floors of the user object,
# from folder $1 of a header of folder $2, is refused, or to nothing.
user_floor_refusal() {
  local from_floor
  user_floor_of "$1"
  from_floor=$floor
  user_floor_of "$2"
  if [ "$from_floor" -lt 0 ]; then why="$1 is on no floor (tools/check_layers.sh)"; return; fi
  if [ "$floor" -lt 0 ]; then why="$2 is on no floor (tools/check_layers.sh)"; return; fi
  if [ "$floor" -gt "$from_floor" ]; then why="upward ($1 includes $2)"; return; fi
  if [ "$floor" -eq "$from_floor" ]; then why="sideways ($1 includes $2)"; fi
}

# Sets why to the reason an include from folder $1 of header $2 is refused,
# or to nothing when it is allowed.
refusal() {
  local from=$1 header=$2 to from_rank to_rank
  why=""
  case "$header" in */testing/*) why="test-only header"; return ;; esac
  folder_of "$header"
  to=$folder
  if [ -z "$to" ] || [ "$to" = "$from" ]; then return; fi
  if [ "${from%%/*}" = ui ]; then
    case "$to" in
      platform | base) return ;;
      ui | ui/*) ;; # between ui's floors: ranked below
      *) why="ui includes only platform and base"; return ;;
    esac
  elif [ "${to%%/*}" = ui ]; then
    case "$from" in gui/* | render) return ;; esac
    why="only gui and render include ui"; return
  fi
  # Between two floors of the user object the floors count; to every other
  # folder the object is one.
  case "$from" in biz_fa_src/user | biz_fa_src/user/*)
    case "$to" in biz_fa_src/user | biz_fa_src/user/*) user_floor_refusal "$from" "$to"; return ;; esac
    from=biz_fa_src/user ;;
  esac
  case "$to" in biz_fa_src/user/*) to=biz_fa_src/user ;; esac
  rank_of "$from"
  from_rank=$rank
  rank_of "$to"
  to_rank=$rank
  if [ "$from_rank" -lt 0 ]; then why="$from is in no layer (tools/check_layers.sh)"; return; fi
  if [ "$to_rank" -lt 0 ]; then why="$to is in no layer (tools/check_layers.sh)"; return; fi
  if [ "$to_rank" -gt "$from_rank" ]; then why="upward ($from includes $to)"; return; fi
  if [ "$to_rank" -eq "$from_rank" ]; then why="sideways ($from includes $to)"; return; fi
  # The top floor's folders stand side by side, whatever their ranks.
  if [ "$to_rank" -ge 90 ] && [ "${from%%/*}" != "${to%%/*}" ]; then
    why="sideways ($from includes $to)"; return
  fi
  if [ "$from_rank" -gt 40 ] && [ "$to_rank" -eq 40 ]; then why="above the host only host/api/ may be included"; fi
}

read_files=$(git ls-files -- '*.cpp' '*.h' 2> /dev/null | wc -l)
if [ "$read_files" -eq 0 ]; then
  echo "layers: no source read (run it inside the project's git work tree)"
  exit 1
fi
status=0
# One listing of every quoted include: "path:line:text".
while IFS= read -r hit; do
  file=${hit%%:*}
  case "$file" in
    tools/* | bench/* | fuzz/* | */testing/* | *_test.cpp | */testdata/*) continue ;;
  esac
  folder_of "$file"
  [ -n "$folder" ] || continue
  from=$folder
  rest=${hit#*:}
  line=${rest%%:*}
  header=${rest#*\"}
  header=${header%%\"*}
  refusal "$from" "$header"
  if [ -n "$why" ]; then
    echo "$file:$line: #include \"$header\": $why"
    status=1
  fi
done < <(git grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' -- '*.cpp' '*.h' || true)
[ $status -eq 0 ] && echo "layers: every include points down or within its folder ($read_files files)"
exit $status
