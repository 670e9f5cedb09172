#pragma once
// The about text the tool bar shows in its credits dialogue, with the help
// page it links to (a path below the data folder).

class AboutBoxText {
public:
    virtual const char* const* getLines() const = 0;
    virtual int getLineCount() const = 0;
    virtual const char* getHelpPage() const = 0;

protected:
    ~AboutBoxText() = default;
};
