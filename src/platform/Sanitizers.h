// Which sanitizer watches this build, for code that steps aside for it: slots cut from blocks
// that hide objects from the heap's own checks. DREVIK_ADDRESS_SANITIZER and
// DREVIK_THREAD_SANITIZER are defined when the one or the other is on.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define DREVIK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DREVIK_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(__SANITIZE_THREAD__)
#define DREVIK_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define DREVIK_THREAD_SANITIZER 1
#endif
#endif
