// Runs code on a thread with a 1 MiB stack, the main thread's stack that
// Windows programs get by default (ours get 2 MiB from mingw's linker), so
// that recursion which a test's own larger stack would survive fails as it
// would there: the whole test program stops. An exception thrown by the code
// is rethrown to the caller.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <exception>
#include <functional>
#include <stdexcept>

constexpr size_t ProgramStackSize = size_t{1} << 20;

inline void RunOnProgramStack(const std::function<void()>& Code)
{
    struct TRun {
        const std::function<void()>* Code;
        std::exception_ptr Error;
    } Run{&Code, nullptr};
    const auto Body = [](void* Argument) -> void* {
        auto* This = static_cast<TRun*>(Argument);
        try {
            (*This->Code)();
        } catch (...) {
            This->Error = std::current_exception();
        }
        return nullptr;
    };
    pthread_attr_t Attributes;
    pthread_attr_init(&Attributes);
    pthread_attr_setstacksize(&Attributes, ProgramStackSize);
    pthread_t Thread;
    const int Started = pthread_create(&Thread, &Attributes, Body, &Run);
    pthread_attr_destroy(&Attributes);
    if (Started != 0)
        throw std::runtime_error("cannot start a thread");
    pthread_join(Thread, nullptr);
    if (Run.Error)
        std::rethrow_exception(Run.Error);
}
