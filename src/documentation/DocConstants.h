// Vocabulary that the documentation layer and the generator share: database file, table and
// field names, Javadoc tags, link and path pieces and the component library's package prefix.
// Each unit that includes this header holds its own copies, built in this order.
#pragma once

#include "DocProductData.h"
#include "Platform.h"

static const CString MAIN_DOC_MDB = "Kelpo.mdb";
static const CString JAVADOC_LINK_TAG = "@link";
// Splits a documentation key into library, type and member pieces, for example "tovuX::IFoo::Bar".
// A See-also entry without it is looked up as a keyword, and a key without it yields no target.
static const CString DOC_KEY_SEPARATOR = "::";
static const CString DOC_TABLE_DOCUMENTATION = "Documentation";
static const CString HTML_ATTR_EQUALS = "=";
static const CString DOC_FIELD_EXAMPLE = "Example";
// Separates the entries of a SeeAlsos list and the field names of a select list. In a select list,
// the names stop at the first empty entry.
static const CString DOC_LIST_SEPARATOR = ";";
static const CString DOC_FIELD_GUID = "GUID";
static const CString HTML_ATTR_HREF = "href";
static const CString JAVADOC_PAGE_EXT = ".html";
// Matched without regard to case, and a trailing "l" is also accepted. The target ends after these
// four characters, so ".html" links are cut back to ".htm".
static const CString DOC_PAGE_EXT = ".htm";
static const CString DOC_JAVA_FOLDER = "java/";
static const CString INFOPATH_MAP_FILE = "infopath-guid.txt";
static const CString DOC_FIELD_JAVA_LIBRARY_OVERVIEW = "JavaLibraryOverview";
static const CString DOC_TABLE_JAVA_EXAMPLES = "JavaExamples";
static const CString OVERVIEW_PAGE_SUFFIX = "_overview.htm";
static const CString DOC_LIBRARY_REFERENCE_FOLDER = "java/library_reference/";
static const CString DOC_FIELD_JAVA_SPECIFIC = "Java-specific";
static const CString DOC_TABLE_JAVA = "Java";
// A script link carries "library/page", and its member is resolved in the sibling type library of
// that name.
static const CString HTML_JS_JUMP_PREFIX = "javascript:jump('";
static const CString DOC_FIELD_KEYWORDS = "Keywords";
static const CString DOC_TABLE_LIBRARIES = "Libraries";
// FieldName puts names with a blank or a hyphen between double quotes in the statement.
static const CString DOC_FIELD_LONG_DESCRIPTION = "Long Description";
static const CString DOC_FIELD_NAME = "Name";
static const CString OBJECT_MODEL_PDF = "ObjectModel.pdf";
static const CString DOC_DIAGRAMS_FOLDER = "diagrams/engine/";
static const CString DOC_FIELD_PACKAGE_NAME = "PackageName";
// LinkQualifiedNames links names that begin with this prefix. A name with exactly three dots links
// to its package-summary page.
static const CString JAVA_PACKAGE_PREFIX = "com.tovu.plenar.";
static const CString DOC_FIELD_PRODUCT_CODE = "ProductCode";
static const CString HTML_QUOTE = "\"";
static const CString DOC_ROOT_RELATIVE_PATH = "../../../../../../";
static const CString DOC_FIELD_REMARKS = "Remarks";
static const CString SECOND_DOC_MDB = DocProductData::kSecondDocMdb;
static const CString DOC_FIELD_SEE_ALSOS = "SeeAlsos";
static const CString DOC_FIELD_SHORT_DESCRIPTION = "Short Description";
static const CString DOC_FIELD_SINGLETON = "Singleton";
static const CString URL_PATH_SEPARATOR = "/";
static const CString DOC_FIELD_SUPERSEDED_BY = "SupersededBy";
static const CString DOC_FIELD_SUPPORTED_PLATFORMS = "SupportedPlatforms";
static const CString THIRD_DOC_MDB = DocProductData::kThirdDocMdb;
static const CString DOC_FIELD_TITLE = "Title";
// GetLibName drops as many trailing characters as this has, and GetSiblingTypeLibPath appends it.
static const CString TYPELIB_FILE_EXT = ".tlb";
// The first "_" of a page name ends the type part, and the rest is the member.
static const CString DOC_PAGE_MEMBER_SEPARATOR = "_";
static const CString JAVADOC_CUSTOM_TAG = "@kelpundoc";
static const CString DOC_FIELD_WHEN_TO_USE = "When To Use";
