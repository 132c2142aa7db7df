# How the programs of the sanitizer build report, for ./test and for running
# them by hand (". tools/sanitizers/env.sh"): AddressSanitizer with leak
# checking stops at the first error, UndefinedBehaviorSanitizer too, with a
# stack trace; the system libraries' leaks on a real display are suppressed.
sanitizers_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$sanitizers_dir/lsan.supp:print_suppressions=0"
unset sanitizers_dir
