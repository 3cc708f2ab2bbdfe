#pragma once

namespace eng
{
// Whether this build runs under AddressSanitizer: the pools then hand their
// blocks to the plain heap, so a use after a free is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool k_AddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool k_AddressSanitizer = true;
#else
constexpr bool k_AddressSanitizer = false;
#endif
#else
constexpr bool k_AddressSanitizer = false;
#endif
}
