// BitCast: the object representation of a value read as another type of the
// same size, as std::bit_cast does. Some standard libraries still in use lack
// std::bit_cast (the libc++ of Debian's emscripten among them), so the core
// calls BitCast, which is std::bit_cast where the library has it and
// PortableBitCast elsewhere.
//
//   BitCast<std::uint64_t>(1.0)                  -> 0x3FF0000000000000
//   BitCast<double>(std::uint64_t{0x8000000000000000}) -> -0.0
//
// PortableBitCast is compiled and tested on every build, also where
// std::bit_cast exists, so that the path other libraries take is never left
// untested. It is constexpr where the compiler has __builtin_bit_cast (GCC 11,
// Clang 9, MSVC 19.27 and later); elsewhere it copies the bytes at run time.
#pragma once

#include <cstring>
#include <type_traits>
#include <version>

#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

#if defined(__has_builtin)
#if __has_builtin(__builtin_bit_cast)
#define CHEMISTRY_HAS_BUILTIN_BIT_CAST 1
#endif
#elif defined(_MSC_VER) && _MSC_VER >= 1927
#define CHEMISTRY_HAS_BUILTIN_BIT_CAST 1
#endif

namespace chemistry {

template <class To, class From>
concept BitCastable =
    sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To>&& std::is_trivially_copyable_v<From>;

#if defined(CHEMISTRY_HAS_BUILTIN_BIT_CAST)
template <class To, class From>
requires BitCastable<To, From>
constexpr To PortableBitCast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#else
template <class To, class From>
requires BitCastable<To, From> && std::is_trivially_default_constructible_v<To> To
PortableBitCast(const From& from)
noexcept {
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}
#endif

template <class To, class From>
requires BitCastable<To, From>
constexpr To BitCast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return PortableBitCast<To>(from);
#endif
}

}  // namespace chemistry
