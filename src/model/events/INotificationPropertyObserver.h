#pragma once

namespace cv {

// Told by a state record after any real change of its values.
class INotificationPropertyObserver {
public:
    virtual ~INotificationPropertyObserver() = default;
    virtual void OnPropertyChanged() = 0;
};

}  // namespace cv
