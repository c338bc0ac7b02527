#pragma once

namespace cv {

// What the web transport tells the application's connection service: a request ended with
// an error. The service decides what the user sees.
class IApiRequestProblemListener {
public:
    virtual ~IApiRequestProblemListener() = default;
    virtual void OnApiRequestProblem() = 0;
};

}  // namespace cv
