// Receives the exceptions that event handlers throw, as the layer reports
// them, and keeps their messages and senders in order of arrival.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/event_exceptions.h"

class TExceptionLog : public TObject {
public:
    // For SetEventExceptionHandler and TApplication::SetOnException.
    void Report(TObject* Sender, std::exception_ptr Exception)
    {
        try {
            std::rethrow_exception(Exception);
        } catch (const std::exception& Error) {
            Reports.push_back(Error.what());
        }
        Senders.push_back(Sender);
    }

    std::vector<std::string> Reports;
    std::vector<TObject*> Senders;
};
