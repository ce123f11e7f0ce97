#!/usr/bin/env bash
# The library references no maths-library function: no undefined symbol of
# its archive (or shared object) is one that libm defines, nor one of the
# usual names of <math.h>.
#   no_libm.sh <library file> <nm> <c++ compiler>
set -euo pipefail
lib=$1 nm=$2 cxx=$3

if [[ $lib == *.a ]]; then
    undefined=$("$nm" -u "$lib" | awk 'NF == 2 { print $2 }' | sed 's/@.*//' | sort -u)
else
    undefined=$("$nm" -D --undefined-only "$lib" | awk '{ print $NF }' | sed 's/@.*//' | sort -u)
fi
names='^_*(a?(sin|cos|tan)h?|atan2|exp(2|10|m1)?|log(2|10|1p|b)?|pow|sqrt|cbrt|hypot|erfc?|[lt]gamma(_r)?|fmod|remainder|remquo|frexp|ldexp|scalbl?n|modf|fma|nextafter|nexttoward|sincos)[fl]?(_finite)?$'
bad=$(grep -E "$names" <<<"$undefined" || true)
libm=$("$cxx" -print-file-name=libm.so.6)
if [ -f "$libm" ]; then
    defined=$("$nm" -D --defined-only "$libm" | awk '{ print $NF }' | sed 's/@.*//' | sort -u)
    bad=$(printf '%s\n%s\n' "$bad" "$(comm -12 <(printf '%s\n' "$undefined") <(printf '%s\n' "$defined"))" |
        grep -v '^$' | sort -u || true)
else
    echo "note: no libm.so.6 beside $cxx; checked the names of <math.h> only"
fi
if [ -n "$bad" ]; then
    echo "FAIL: $lib references maths-library functions:"
    printf '  %s\n' $bad
    exit 1
fi
echo "ok: $lib references no maths-library function ($(wc -l <<<"$undefined") undefined symbols checked)"
