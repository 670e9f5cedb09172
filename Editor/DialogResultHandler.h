#pragma once
// How a modal dialogue tells whoever opened it how it ended.

class DialogResultHandler {
public:
    virtual ~DialogResultHandler() = default;
    virtual void onDialogCancelled() = 0;
    virtual void onDialogCompleted() = 0;
};
