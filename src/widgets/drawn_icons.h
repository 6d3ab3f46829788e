// The program's own icons for the navigation and the New Project button, drawn at every size the
// style asks for, so that they share one size and look whatever icon theme the desktop has.
#pragma once

#include <QIcon>

enum class TDrawnIcon { NewProject, StepOptions, StepSlides, StepPublish };

QIcon DrawnIcon(TDrawnIcon kind);
