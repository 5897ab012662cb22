#!/usr/bin/env bash
# Fails when a production source includes a header of a higher layer, of a
# folder beside it on the same layer, or of a test-only folder, naming the
# file and line. Above the host only its surface host/api/ may be included.
# Tests (*_test.cpp, testing/ folders), tools/, bench/ and fuzz/ are exempt.
#
# Layers, lowest first (a folder may include its own layer's folder and any
# lower layer):
#   0 platform          1 base            2 md_model        3 host/api
#   4 host, host/xml    5 metadata (and the generated md/ packages)
#   6 tables            7 biz_fa_src      8 render, zora    9 gui, kerno, enc_dec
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
    metadata/* | md/*) echo metadata ;;
    tables/*) echo tables ;;
    biz_fa_src/*) echo biz_fa_src ;;
    render/*) echo render ;;
    zora/*) echo zora ;;
    gui/*) echo gui ;;
    kerno/*) echo kerno ;;
    enc_dec/*) echo enc_dec ;;
    *) echo "" ;;
  esac
}

rank_of() {
  case "$1" in
    platform) echo 0 ;; base) echo 1 ;; md_model) echo 2 ;; host/api) echo 3 ;;
    host | host/xml) echo 4 ;; metadata) echo 5 ;; tables) echo 6 ;; biz_fa_src) echo 7 ;;
    render | zora) echo 8 ;; gui | kerno | enc_dec) echo 9 ;;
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
    case "$from" in gui | render) return ;; esac
    echo "only gui and render include ui"; return
  fi
  local from_rank to_rank
  from_rank=$(rank_of "$from")
  to_rank=$(rank_of "$to")
  if [ "$to_rank" -gt "$from_rank" ]; then echo "upward ($from includes $to)"; return; fi
  if [ "$to_rank" -eq "$from_rank" ]; then echo "sideways ($from includes $to)"; return; fi
  if [ "$from_rank" -gt 4 ] && [ "$to_rank" -eq 4 ]; then echo "above the host only host/api/ may be included"; fi
}

status=0
while IFS= read -r file; do
  case "$file" in
    tools/* | bench/* | fuzz/* | */testing/* | *_test.cpp | */testdata/*) continue ;;
  esac
  from=$(folder_of "$file")
  [ -n "$from" ] || continue
  while IFS=: read -r line header; do
    why=$(refusal "$from" "$header")
    if [ -n "$why" ]; then
      echo "$file:$line: #include \"$header\": $why"
      status=1
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
           sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/' || true)
done < <(git ls-files -- '*.cpp' '*.h')
[ $status -eq 0 ] && echo "layers: every include points down or within its folder"
exit $status
