// The converter window: nine inputs (WGS-84 latitude and longitude as
// degrees, minutes, seconds and hemisphere, and the ellipsoidal height),
// five read-only results (Bessel latitude, longitude and height, S-JTSK X
// and Y) and the commands that convert, clear and save.
//
// The handlers throw their failures; the window runs each handler it wires
// through a dispatcher that shows the failure in the application's error
// box, so the window stays usable.
#pragma once

#include "FormControls.h"
#include "FormView.h"
#include "SaveDialog.h"

#include <QWidget>

#include <optional>

class QScrollArea;

// The Qt view of the window's behaviour (FormView): its controls are built
// from the form's description, its key and focus events go through the
// window's keyboard rules, and its handlers call the toolkit-free commands.
class TForm1 : public QWidget, public FormView
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // Converts the nine input texts into the five result texts. Empty
    // numeric inputs are first filled with "0"; results are written X, Y,
    // latitude, longitude, height, so a failure leaves the earlier ones.
    void Button1Click(QObject *Sender = nullptr);

    // Empties the five results; runs on every change of an input.
    void zmena1(QObject *Sender = nullptr);

    // Writes the nine inputs as typed and the five results as shown into the
    // three-line Windows-1250 results file named in SaveDialog1. Computes
    // and changes nothing; a failing file step raises EInOutError.
    void save(QObject *Sender = nullptr);

    TSaveDialog SaveDialog1;

    std::string InputText(InputField field) const override;
    void SetInputText(InputField field, std::string_view text) override;
    std::string ResultText(ResultField field) const override;
    void SetResultText(ResultField field, std::string_view text) override;

protected:
    // The outer size includes the frame, which is known once shown.
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Wire();
    void FitOuterSize();
    void Dispatch(void (TForm1::*handler)(QObject *), QObject *sender);
    std::optional<Control> ControlOfWidget(const QObject *widget) const;
    bool KeyEvent(Control focused, QEvent *event);
    void FocusEntered(Control control, Qt::FocusReason reason);
    void Click(Control button);
    QWidget *widget(Control control) const { return controls_[Index(control)]; }

    QScrollArea *scrollArea_;
    ControlWidgets controls_;
    std::optional<Control> lastFocused_;
    QMetaObject::Connection focusFollower_;
    bool outerSizeSet_ = false;
};
