/*
 * Rethrows the exception being handled and maps its type to an Err object: a vb::Error gives its
 * own object, and standard exceptions become numbers 7, 9 or 5 with their texts.
 */
#include "runtime/client/CaughtError.h"

#include <new>
#include <stdexcept>

namespace corvane {

namespace {
vb::ErrObject Made(std::int32_t number, vb::String description) {
    vb::ErrObject err;
    err.Number = number;
    err.Description = std::move(description);
    return err;
}
} // namespace

vb::ErrObject CaughtError() {
    try {
        // Rethrowing is how the type of the current exception is found; with no active exception
        // this calls std::terminate.
        throw;
    } catch (const vb::Error& e) {
        return e.err();
    } catch (const std::bad_alloc&) {
        return Made(7, vb::ErrorText(7));
    } catch (const std::out_of_range&) {
        return Made(9, vb::ErrorText(9));
    } catch (const std::exception& e) {
        // bad_alloc and out_of_range derive from std::exception, so they must be caught above this
        // handler; otherwise they would become error 5.
        return Made(5, e.what());
    } catch (...) {
        return Made(5, vb::ErrorText(5));
    }
}

} // namespace corvane
