// What a writer gets of the generation run: the options it reads, the header block, the output
// files, the documentation lookups and the method declarations that a coclass writer keeps for
// an interface writer. Writers run on several threads: all but the output and the kept
// declarations (each safe for its writers, see their headers) is only read while they run.
#pragma once

#include "DocLookups.h"
#include "FileHeader.h"
#include "OutputFiles.h"

class SignatureShelves;

namespace drevik {

class WriterContext
{
public:
    // The generator's options that writers read.
    struct Options {
        bool generateDeprecatedConstructors = false;
        bool retryOnReject = false;
    };

    WriterContext(const Options& options, const FileHeader& header, OutputFiles& output,
                  const DocLookups& doc, SignatureShelves& shelves)
        : m_options(options), m_header(header), m_output(output), m_doc(doc), m_shelves(shelves)
    {}

    bool GenerateDeprecatedConstructors() const { return m_options.generateDeprecatedConstructors; }
    bool RetryOnReject() const { return m_options.retryOnReject; }
    const FileHeader& Header() const { return m_header; }
    OutputFiles& Output() const { return m_output; }
    const DocLookups& Doc() const { return m_doc; }
    SignatureShelves& Shelves() const { return m_shelves; }

private:
    Options m_options;
    const FileHeader& m_header;
    OutputFiles& m_output;
    const DocLookups& m_doc;
    SignatureShelves& m_shelves;
};

}  // namespace drevik
