/* The C interface of a script plugin, as a host sees it. */
#ifndef TVL_PLUGIN_H
#define TVL_PLUGIN_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Converts the NUL-terminated input (8-bit, or UTF-16 for "UNICODE",
 * "COLLCODE" and "ISO15919") from inFormat to outFormat into output, which
 * holds outSize units of the output format, the terminator included.
 * outSize 0 asks for the capacity to use. Returns the output's length in
 * units, or 0 on failure. */
typedef int32_t (*TvlConvertFn)(const void* input, const char* inFormat, void* output,
                                const char* outFormat, int32_t outSize);
/* Stores a conversion property; keys compare exactly. */
typedef void (*TvlSetPropertyFn)(const char* key, const char* value);
/* Copies the version string (24 characters and NUL) into out. */
typedef void (*TvlGetAppVersionFn)(char* out);

#define TVL_CONVERT_NAME "TvlConvert"
#define TVL_SET_PROPERTY_NAME "TvlSetProperty"
#define TVL_GET_APP_VERSION_NAME "TvlGetAppVersion"

#ifdef __cplusplus
}
#endif

#endif
