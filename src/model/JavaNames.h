// What text from a type library may become Java text: identifiers and package names by the
// language's own rules, the inside of string literals, and literals of default values. A type
// with a name that cannot become Java text is refused as a whole, so that no file of it
// carries text the compiler would refuse or read as code.
#pragma once

#include "FlatSet.h"
#include "Platform.h"

class CType;
class CParameter;

// A Java identifier: UTF-8 text whose first code point may start a Java identifier and whose
// others may continue one (letters, digits and marks of any script, "$", "_"), without the
// characters the compiler ignores (controls, NUL, format characters), and not a keyword or one
// of the literals true, false and null.
bool IsJavaIdentifier(const CString& name);
// Text that can begin a Java identifier: the same characters, where a keyword is allowed, as
// a name always follows (the clash prefix).
bool IsJavaIdentifierPrefix(const CString& text);
// An identifier that is not one of the words that may not name a type (var, yield, record, sealed,
// permits).
bool IsJavaTypeName(const CString& name);
// The longest package name, and the longest of its parts, in bytes. Each part names a folder, and
// a package's folders below an output folder leave space for the file names in the longest
// path the system takes.
constexpr int kMaxJavaPackageLength = 1024;
constexpr int kMaxJavaPackagePartLength = 255;
// Empty (no package), or identifiers joined by single dots; with `bounded`, also no longer than
// the lengths above.
bool IsJavaPackageName(const CString& package, bool bounded = true);

// The text made safe inside a Java string literal: quote and backslash escaped, line feed,
// carriage return and tab by their escapes, other control bytes as octal escapes.
CString JavaStringText(const CString& text);
// The same, as text itself when nothing needs an escape, else as changed holding the new text.
const CString& JavaStringText(const CString& text, CString& changed);

// The literal that generated code may use for the parameter's default value: its default
// text when that is a literal of its Java type (a number that fits, true or false, null; a
// string's text becomes an escaped string literal), else the plain default of the Java type.
CString JavaDefaultLiteral(const CParameter& param);

// Why the type cannot be written: a message naming its library, the type and the name that
// cannot become Java text (its own name, its package, a name of a member, parameter, field
// or constant, or of a type it refers to); "" when every such name is sound. Called once the
// model is complete, after every clash rule and rename. Types in clean had "" themselves: the
// walk does not go through them again. With unmapped, it also gets the first type met whose
// library the Java names without a package although the user did not map it (see
// CLibrary::GetUnmappedLibraryPath), or null.
CString RefusedJavaNames(CType* type, const drevik::FlatSet<const CType*>* clean = nullptr,
                         const CType** unmapped = nullptr);
// Whether a text of RefusedJavaNames refuses a type for its library's Java package.
bool IsPackageRefusal(const CString& refusal);
