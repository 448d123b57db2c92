#!/usr/bin/env bash
# g++ 12 destroys a lambda closure or a braced temporary made inside a co_await expression
# twice, so a by-value capture that owns something (a shared_ptr, a string) is freed twice.
# Such a predicate or awaiter must be named first:
#     auto ready = [task] { return task.IsDone(); };
#     co_await WaitUntil(ready);
# Captures by reference and of `this` are trivially destroyed and stay allowed inline.
set -u
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
bad=$(grep -rnE --include='*.cpp' --include='*.h' \
  -e 'co_await[^;]*\[[^]]*[A-Za-z_][^]]*\]\s*(\([^)]*\))?\s*(mutable\s*)?\{' \
  -e 'co_await\s+[A-Za-z_][A-Za-z0-9_:<>]*\{' \
  "$root/src" "$root/app" "$root/tests" "$root/tools" 2>/dev/null |
  grep -vE '\[(&|this|&[A-Za-z_][A-Za-z0-9_]*|\s*|,|\s)*\]' | grep -v 'co_await_temporaries.sh')
if [ -n "$bad" ]; then
  echo "Lambdas or braced temporaries with by-value captures inside co_await (name them first):"
  echo "$bad"
  exit 1
fi
echo "no unsafe co_await temporaries"
