#include "gameplay/Magnifier.h"

#include "gameplay/CameraMain.h"
#include "platform/NumberText.h"

namespace eq {

void Magnifier::SetWegiht(Transform* newTarget, float weight) {
    target = newTarget;
    if (weightTxt) weightTxt->text = NumberText::FormatGeneral(weight);
}

void Magnifier::Start() {
    camera_ = CameraMain::Instance()->camera;
}

void Magnifier::Update() {
    if (!target || !camera_) return;
    // In canvas units, so the label keeps its place over the item as the canvas scales.
    const float units = Canvas::ScaleFactorFor(Screen::width(), Screen::height());
    m_tf->SetPosition(camera_->WorldToScreenPoint(target->position()) + pivot_ * units);
}

}  // namespace eq
