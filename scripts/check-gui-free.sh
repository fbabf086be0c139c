#!/usr/bin/env bash
# Fails when a GUI-free source, or a project header it reaches, includes a header of Qt's
# Gui, Widgets, PrintSupport, Help or Svg modules, or one of our widget folders.
# Arguments: the list of GUI-free sources, the src folder, Qt Core's include directories, and
# optionally the Qt modules to refuse (blank-separated; the default is every GUI module).
set -uo pipefail
list="$1"; src="$2"; qtdirs="$3"
qtroot=""
IFS=';' read -ra dirs <<<"$qtdirs"
for d in "${dirs[@]}"; do
    case "$d" in */QtCore) qtroot="${d%/QtCore}" ;; esac
done
[ -n "$qtroot" ] || { echo "Qt's include folder not found in: $qtdirs"; exit 2; }
read -ra gui_modules <<<"${4:-QtGui QtWidgets QtPrintSupport QtHelp QtSvg QtSvgWidgets}"

declare -A seen
failed=0
check() {
    local file="$1" from="$2"
    [ -n "${seen[$file]:-}" ] && return
    seen[$file]=1
    while IFS= read -r inc; do
        case "$inc" in
        \"*)
            local name="${inc//\"/}"
            case "$name" in
            platform/ui/* | platform/help/* | */ui/* | core/frame/MainFrame.h)
                echo "$file includes the widget header $name (from $from)"; failed=1 ;;
            esac
            [ -f "$src/$name" ] && check "$src/$name" "$from"
            ;;
        \<*)
            local name="${inc#<}"; name="${name%>}"
            for m in "${gui_modules[@]}"; do
                if [ "${name%%/*}" = "$m" ] || [ -f "$qtroot/$m/$name" ]; then
                    echo "$file includes <$name> of $m (from $from)"; failed=1
                fi
            done
            ;;
        esac
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*\([<"][^>"]*[>"]\).*/\1/p' "$file")
}
count=0
while IFS= read -r f; do
    [ -n "$f" ] || continue
    check "$f" "$f"
    count=$((count + 1))
done <"$list"
[ "$failed" -eq 0 ] && echo "$count sources include no header of ${gui_modules[*]}"
exit "$failed"
