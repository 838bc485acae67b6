/* The conversion service of the command-line programs: whole documents
 * converted or sorted through the script plugins. */
#ifndef TVL_UTIL_H
#define TVL_UTIL_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define TVL_UTIL_EXPORT __attribute__((visibility("default")))
#else
#define TVL_UTIL_EXPORT
#endif

/* Results of ConvertDocument and SortDocument; every failure also prints a
 * message on standard error. Characters of the input that no reader reads
 * are left out with one warning there, and the result stays TVL_UTIL_OK. */
enum {
  TVL_UTIL_OK = 0,
  TVL_UTIL_UNKNOWN_SCRIPT = 3,    /* the script name is none this service knows */
  TVL_UTIL_MISSING_PLUGIN = 4,    /* a script plugin the text needs cannot be loaded */
  TVL_UTIL_UNREADABLE_INPUT = 5,  /* the input file cannot be opened or read */
  TVL_UTIL_BAD_ENCODING = 6,      /* the input is neither UTF-8 nor UTF-16 with BOM */
  TVL_UTIL_UNWRITABLE_OUTPUT = 7, /* the output file cannot be written */
  TVL_UTIL_CONVERSION_FAILED = 8, /* a plugin gave nothing for text it was given */
  TVL_UTIL_OUT_OF_MEMORY = 9      /* not enough memory or threads; the output is left as it was */
};

/* Output type codes of ConvertDocument. */
enum {
  TVL_OUT_UNICODE = 0,
  TVL_OUT_ANSI = 1, /* ISO 15919 in its 8-bit font encoding */
  TVL_OUT_TAVILO = 2, /* the phonetic notation */
  TVL_OUT_BRAILLE = 4,
  TVL_OUT_ISO15919 = 5,
  TVL_OUT_IAST = 7
};

/* Writes count bytes into the output; 0 once the output has failed. */
typedef int (*TvlWriteOutput)(void* output, const char* bytes, size_t count);
/* A rewriter's result when it stops for want of memory. */
enum { TVL_REWRITE_OUT_OF_MEMORY = -1 };
/* Rewrites the converted text on its way into the output file, as a page
 * layout does: called on one thread with the converted text stretch by
 * stretch, in order, and once more with count 0 when the text is complete;
 * it hands its text to write(output, ...). Its 1 goes on, its 0 stops the
 * conversion, and TVL_REWRITE_OUT_OF_MEMORY stops it as out of memory. */
typedef int (*TvlRewriteText)(void* rewriter, const char* bytes, size_t count,
                              TvlWriteOutput write, void* output);

TVL_UTIL_EXPORT int BeginService(void);
/* Converts inFile into outFile: text of the Grantha and Tulu scripts goes to
 * script (or, for script "none", stays in its own) in the notation outType;
 * Latin text is kept when retainLatin is 1 and read into script when it is
 * 0: as ISO 15919 or IAST when the start of the document writes their
 * letters, else as the phonetic notation; characters the notation does not
 * read (symbols, dashes, other spaces) are kept. inFile may be outFile. A
 * regular outFile (through its links) is replaced only by the complete text,
 * keeping its owner, group and permission bits; a device or a named pipe is
 * written in place. */
TVL_UTIL_EXPORT int ConvertDocument(const char* inFile, const char* outFile, const char* script,
                                    int outType, int retainLatin);
/* The same, with the converted text rewritten by rewrite(rewriter, ...)
 * before it goes into outFile; nothing of outFile changes unless the whole
 * conversion and rewriting succeed. */
TVL_UTIL_EXPORT int ConvertDocumentRewritten(const char* inFile, const char* outFile,
                                             const char* script, int outType, int retainLatin,
                                             TvlRewriteText rewrite, void* rewriter);
/* Sorts the lines of inFile by their sort keys into outFile, ascending when
 * ascending is 1; unicodeOut 0 writes the script text as ISO 15919 in its
 * 8-bit font encoding, 1 as it is. */
TVL_UTIL_EXPORT int SortDocument(const char* inFile, const char* outFile, int ascending,
                                 int unicodeOut);
TVL_UTIL_EXPORT int EndService(void);

#ifdef __cplusplus
}
#endif

#endif
