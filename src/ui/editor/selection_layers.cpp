/*
 * Keeps one ExtraSelection list per layer in a child object of each text area. Whenever one layer
 * changes, all layers are joined in enum order and handed to the area.
 */
#include "editor/selection_layers.h"

#include <QObject>
#include <QPlainTextEdit>

namespace tarvil {
namespace {

constexpr int kLayers = 2;

// The layers of one text area, kept as its child.
class Layers : public QObject {
 public:
  explicit Layers(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("SelectionLayers")); }
  QList<QTextEdit::ExtraSelection> marks[kLayers];
};

}  // namespace

void SetSelectionLayer(QPlainTextEdit* edit, SelectionLayer layer,
                       const QList<QTextEdit::ExtraSelection>& marks) {
  auto* layers = edit->findChild<Layers*>(QStringLiteral("SelectionLayers"), Qt::FindDirectChildrenOnly);
  // Made on first use; as the edit's child, it is deleted along with it.
  if (!layers) layers = new Layers(edit);
  layers->marks[static_cast<int>(layer)] = marks;
  QList<QTextEdit::ExtraSelection> all;
  for (const auto& part : layers->marks) all += part;
  edit->setExtraSelections(all);
}

}  // namespace tarvil
