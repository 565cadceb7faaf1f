/*
 * Turns the exception being handled into a CaughtFailure record, and that record into the text of
 * a failed generation run. DescribeCaughtFailure rethrows the current exception so it can sort it
 * by type, so it works only inside a handler. RunFailureText reads nothing but the record that
 * DescribeCaughtFailure returns.
 */
#include "FailureText.h"

#include <exception>
#include <new>

namespace drevik {

CString ExceptionText(const CException& e, const char* fallback)
{
    char buffer[1024] = {};
    // A call that succeeds but leaves the buffer empty also counts as having no description, so
    // fallback is returned.
    if (e.GetErrorMessage(buffer, sizeof buffer) && buffer[0])
        return buffer;
    return fallback;
}

CaughtFailure DescribeCaughtFailure()
{
    CaughtFailure failure;
    try {
        // Rethrowing the exception in flight lets the handlers below sort it; with no active
        // exception, std::terminate runs.
        throw;
    } catch (const _com_error& e) {
        failure.kind = CaughtFailure::ComError;
        failure.result = e.Error();
        failure.description = (e.Description().empty() ? e.ErrorMessage() : e.Description()).c_str();
    } catch (CException* e) {
        failure.kind = CaughtFailure::FrameworkError;
        failure.description = ExceptionText(*e, "");
        if (const auto* file = dynamic_cast<const CFileException*>(e)) {
            failure.result = RPC_E_SERVERFAULT;
            failure.fileName = file->m_strFileName;
        } else if (const auto* ole = dynamic_cast<const COleException*>(e)) {
            // A code that is not a failure would read as success, so E_FAIL is reported instead.
            failure.result = FAILED(ole->m_sc) ? ole->m_sc : E_FAIL;
        }
        // The catcher owns a thrown CException, so it is freed here, after its texts have been
        // copied into the record.
        e->Delete();
    } catch (const std::bad_alloc& e) {
        failure.kind = CaughtFailure::StdException;
        failure.result = E_OUTOFMEMORY;
        failure.description = e.what();
    } catch (const std::exception& e) {
        failure.kind = CaughtFailure::StdException;
        failure.description = e.what();
    } catch (...) {
    }
    return failure;
}

CString RunFailureText(const CaughtFailure& failure)
{
    CString text;
    switch (failure.kind) {
    case CaughtFailure::ComError:
        text.Format("Failed to generate proxies: %s (0x%08X)", failure.description.GetString(),
                    static_cast<unsigned>(failure.result));
        return text;
    case CaughtFailure::FrameworkError:
        if (!failure.description.IsEmpty())
            return failure.description;
        break;
    case CaughtFailure::StdException:
        return "Failed to generate proxies: " + failure.description;
    case CaughtFailure::Unknown:
        break;
    }
    // Reached for Unknown, and for a framework error that has no description.
    return "Failed to generate proxies.";
}

}  // namespace drevik
