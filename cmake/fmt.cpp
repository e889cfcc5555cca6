// fmt's implementation, compiled into the programs instead of loaded from
// the shared library: what fmt's own library source builds (the functions of
// format-inl.h and the instantiations the headers declare extern), for char.
// Without std::locale: a locale-aware format ("{:L}") groups no digits and
// takes '.' for the decimal point, as the classic locale fmt would read here
// does (nothing sets another C++ global locale), and a program that links
// libstdc++ statically takes none of its locale code.
#define FMT_STATIC_THOUSANDS_SEPARATOR 0
#include <fmt/format-inl.h>

FMT_BEGIN_NAMESPACE
namespace detail {

template FMT_API auto dragonbox::to_decimal(float x) noexcept -> dragonbox::decimal_fp<float>;
template FMT_API auto dragonbox::to_decimal(double x) noexcept -> dragonbox::decimal_fp<double>;

template FMT_API auto thousands_sep_impl(locale_ref) -> thousands_sep_result<char>;
template FMT_API auto decimal_point_impl(locale_ref) -> char;
template FMT_API void buffer<char>::append(const char*, const char*);
template FMT_API void vformat_to(buffer<char>&, string_view, basic_format_args<FMT_BUFFER_CONTEXT(char)>, locale_ref);

}  // namespace detail
FMT_END_NAMESPACE
