#!/bin/sh
# Prints the code block of a language (```c, ```cpp) from a Markdown file, the way a reader
# copies it: every block of that language, in order.
#   guide-code.sh FILE LANGUAGE
set -eu
awk -v fence="\`\`\`$2" '
  $0 == fence { inside = 1; next }
  inside && $0 == "```" { inside = 0; next }
  inside { print }
' "$1"
