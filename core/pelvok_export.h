#pragma once

// Exports of pelvok_da: the three C entry points, CDaUtil and GetDaUtil.
// Everything else is hidden.
#if defined(_WIN32)
#  if defined(PELVOK_DA_BUILD)
#    define PELVOK_DA_API __declspec(dllexport)
#  else
#    define PELVOK_DA_API __declspec(dllimport)
#  endif
#else
#  define PELVOK_DA_API __attribute__((visibility("default")))
#endif

#if defined(_WIN32)
#  if defined(PELVOK_INIT_BUILD)
#    define PELVOK_INIT_API __declspec(dllexport)
#  else
#    define PELVOK_INIT_API __declspec(dllimport)
#  endif
#else
#  define PELVOK_INIT_API __attribute__((visibility("default")))
#endif
