/*
 * Builds a modeless, always-on-top tool dialog with the title picture, heading texts and two
 * clickable labels inside a fixed-height panel, and an OK button below. The panel's width is
 * settled only after every label exists, by sizing each label to its text. A click on a link label
 * calls the stored URL opener with one of the two page addresses, so a caller can pass its own
 * opener instead of the desktop browser. OK only hides the dialog; nothing here destroys it.
 */
#include "app/about_box.h"

#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <algorithm>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/title_picture.h"
#include "text/qtext.h"
#include "texts/window.h"

namespace tarvil {

const QUrl AboutBox::kProgramPage(QStringLiteral("https://tarvil.example.org/"));
const QUrl AboutBox::kMakerPage(QStringLiteral("https://tarvil.example.org/about"));
void AboutBox::OpenInBrowser(const QUrl& url) { QDesktopServices::openUrl(url); }

namespace {

// The href is only a placeholder: a click reaches onClick through linkActivated. onClick is copied
// into the lambda, so it outlives this call. The parent is the connection's context, so the
// connection ends when the parent is destroyed.
QLabel* Link(QWidget* parent, const char* name, const QString& text, int x, int y,
             std::function<void()> onClick) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setText(QStringLiteral("<a href=\"#\" style=\"color: blue;\">%1</a>").arg(text));
  label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  label->setCursor(Qt::PointingHandCursor);
  QFont font = label->font();
  font.setPixelSize(19);
  label->setFont(font);
  label->move(x, y);
  QObject::connect(label, &QLabel::linkActivated, parent, [onClick](const QString&) { onClick(); });
  return label;
}

}  // namespace

AboutBox::AboutBox(QWidget* parent, UrlOpener openUrl)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), openUrl_(std::move(openUrl)) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(UiText(texts::kAboutProgram));
  setModal(false);

  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("picturePanel"));
  panel->setFixedSize(313, 281);
  panel->setFrameShape(QFrame::StyledPanel);

  auto* image = new QLabel(panel);
  image->setObjectName(QStringLiteral("picture"));
  image->setGeometry(8, 24, 129, 89);
  image->setPixmap(TitlePicture().scaled(129, 89, Qt::KeepAspectRatio, Qt::SmoothTransformation));

  auto* title = new QLabel(UiText(texts::kAboutHeading), panel);
  title->move(145, 30);
  auto* programmer = new QLabel(UiText(texts::kProgrammerLabel), panel);
  programmer->move(142, 150);
  Link(panel, "programLink", UiText(texts::kProgrammerName), 142, 174, [this] { openProgramPage(); });
  auto* site = new QLabel(UiText(texts::kMakerSiteLabel), panel);
  site->move(130, 200);
  Link(panel, "makerLink", UiText(texts::kProgramName), 130, 222, [this] { openMakerPage(); });

  // The panel is as wide as its texts need (fonts differ from desktop to desktop).
  int right = 0;
  // findChildren returns the picture and the link labels too; the picture keeps its set geometry,
  // and every other label is first resized to its text. Example: if the widest text ends at x =
  // 340, the panel becomes 352 wide; if every right edge is below 301, it stays 313.
  for (QLabel* label : panel->findChildren<QLabel*>()) {
    if (label != image) label->adjustSize();
    right = std::max(right, label->geometry().right());
  }
  panel->setFixedSize(std::max(313, right + 12), 281);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("okButton"));
  ok->setFixedSize(75, 25);
  ok->setDefault(true);
  ok->setAutoDefault(true);
  connect(ok, &QPushButton::clicked, this, &AboutBox::okClicked);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  // With SetFixedSize the dialog takes exactly the layout's size hint, so the panel width chosen
  // above decides the dialog's width.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void AboutBox::okClicked() { hide(); }
void AboutBox::openProgramPage() { openUrl_(kProgramPage); }
void AboutBox::openMakerPage() { openUrl_(kMakerPage); }

}  // namespace tarvil
