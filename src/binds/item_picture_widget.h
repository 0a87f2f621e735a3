#pragma once

#include <QImage>
#include <QWidget>

#include "util/texts.h"

namespace zephlin {

// The picture of the item chosen last: one of 27 frames of 256 x 64 pixels, drawn here. Frame 0
// reads "No picture"; 1 to 6 are the pistols, 7 to 22 the weapons, 23 to 25 the grenades and 26
// the night-vision goggles.
class ItemPictureWidget : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 64;

    explicit ItemPictureWidget(QWidget* parent = nullptr);

    void setFrame(int frame);
    int frame() const { return m_frame; }
    // The words frame 0 shows, in the chosen language.
    void setNoPictureText(const QString& text);
    // The language the item names in a frame's corner are shown in; null: English.
    void setTexts(const Texts* texts);

    // One frame as a picture; frames outside 0..26 give frame 0, which reads noPicture.
    static QImage frameImage(int frame, const QString& noPicture = QStringLiteral("No picture"),
                             const Texts* texts = nullptr);

    QSize sizeHint() const override { return {kWidth, kHeight}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int m_frame = 0;
    QString m_noPicture = QStringLiteral("No picture");
    const Texts* m_texts = nullptr;
};

}  // namespace zephlin
