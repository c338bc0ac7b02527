#pragma once
// A for-each over macro arguments (up to 256), used by the enum name tables and the
// JSON record descriptors.
#define CV_PARENS ()
#define CV_EXPAND(...) CV_EXPAND4(CV_EXPAND4(CV_EXPAND4(CV_EXPAND4(__VA_ARGS__))))
#define CV_EXPAND4(...) CV_EXPAND3(CV_EXPAND3(CV_EXPAND3(CV_EXPAND3(__VA_ARGS__))))
#define CV_EXPAND3(...) CV_EXPAND2(CV_EXPAND2(CV_EXPAND2(CV_EXPAND2(__VA_ARGS__))))
#define CV_EXPAND2(...) CV_EXPAND1(CV_EXPAND1(CV_EXPAND1(CV_EXPAND1(__VA_ARGS__))))
#define CV_EXPAND1(...) __VA_ARGS__
#define CV_FOR_EACH(macro, ctx, ...) __VA_OPT__(CV_EXPAND(CV_FOR_EACH_HELPER(macro, ctx, __VA_ARGS__)))
#define CV_FOR_EACH_HELPER(macro, ctx, a1, ...) \
    macro(ctx, a1) __VA_OPT__(CV_FOR_EACH_AGAIN CV_PARENS(macro, ctx, __VA_ARGS__))
#define CV_FOR_EACH_AGAIN() CV_FOR_EACH_HELPER
