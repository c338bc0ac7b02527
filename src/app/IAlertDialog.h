#pragma once
#include "app/AlertDialogs.h"

namespace cv {

// An open alert, as the application core sees it on an alert window: its kind, and closing
// it without an answer. The alert dialog's view implements it.
class IAlertDialog {
public:
    virtual ~IAlertDialog() = default;
    virtual AlertDialogs AlertKind() const = 0;
    virtual void Close() = 0;
};

}  // namespace cv
