#pragma once

// Export macro of the host layer. On Linux the host library keeps default
// visibility; the macro exists so a Windows build can mark its exports.
#if defined(_WIN32)
#  if defined(QZHOST_BUILD)
#    define QZ_HOST_API __declspec(dllexport)
#  else
#    define QZ_HOST_API __declspec(dllimport)
#  endif
#else
#  define QZ_HOST_API __attribute__((visibility("default")))
#endif
