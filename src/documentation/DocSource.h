// What the Javadoc composition and the library pages read from the documentation databases:
// the entry of a documentation key, its example, a library's product code and short
// description, and the entries of a keyword. DocQueries reads them through the three
// connections; a test can hand the composition its entries from memory instead.
#pragma once

#include "Platform.h"

#include <vector>

namespace drevik {

class DocSource
{
public:
    // The fields of a Documentation entry that the composition reads, in the order of its
    // sections.
    enum EntryField {
        LongDescription,
        Remarks,
        WhenToUse,
        SupportedPlatforms,
        Singleton,
        SeeAlsos,
        JavaSpecific,
        SupersededBy,
        EntryFieldCount
    };

    virtual ~DocSource() = default;

    // Makes the database that documents the type library at `typeLibPath` the one the reads
    // below use, until the next call.
    virtual void UseLibrary(const CString& typeLibPath) = 0;
    // The database in use, as a number that tells the databases apart (for what a run keeps per
    // database).
    virtual int CurrentDatabase() const = 0;

    // Every field of the entry filed under `docKey` in one read, or no value without such an
    // entry. False, with nothing reported, when that read fails; the fields are then read one
    // by one through ReadEntryField.
    virtual bool ReadEntry(const CString& docKey, std::vector<CString>& fields) = 0;
    virtual CString ReadEntryField(const CString& docKey, EntryField field) = 0;
    // The title of the example filed under `docKey`, and the example of that title; "" for none.
    virtual CString ReadExampleTitle(const CString& docKey) = 0;
    virtual CString ReadExample(const CString& title) = 0;
    // The product code and the short description of the library row `libKey`; "" for none.
    virtual CString ReadProductCode(const CString& libKey) = 0;
    virtual CString ReadShortDescription(const CString& libKey) = 0;
    // The keys and keyword lists of the entries whose keyword list may hold `keyword` (its text
    // somewhere in the list, letters of either case), one flat list: key, list, key, list...
    virtual std::vector<CString> ReadKeywordRows(const CString& keyword) = 0;

    // A generation run starts (reading its tables ahead when `readAhead`) or ends.
    virtual void RunStarts(bool readAhead) = 0;
    virtual void RunEnds() = 0;
};

}  // namespace drevik
