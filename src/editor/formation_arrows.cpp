#include "editor/editor.h"
#include "editor/load_play.h"
#include "editor/modes.h"
#include "editor/undo.h"
#include "storage/playbooks.h"

namespace editor {

namespace {

void showFormation(Editor& ed, int index) {
    beginChange(ed);
    ed.formationIndex = index;
    loadPlayOrTell(ed, ed.formationList[size_t(index - 1)], true);
}

}  // namespace

// From index 0 the left arrow shows the last formation. An index left beyond a list that a
// rebuild has shortened also goes to the last one.
void showPreviousFormation(Editor& ed) {
    beginChange(ed);
    ed.catalogue.playbook = 1;
    const int count = int(ed.formationList.size());
    if (count == 0) return;
    int index = ed.formationIndex - 1;
    if (index < 1 || index > count) index = count;
    showFormation(ed, index);
}

// From index 0, or from beyond the end of a shortened list, the right arrow shows the first.
void showNextFormation(Editor& ed) {
    beginChange(ed);
    ed.catalogue.playbook = 1;
    const int count = int(ed.formationList.size());
    if (count == 0) return;
    int index = ed.formationIndex + 1;
    if (index < 1 || index > count) index = 1;
    showFormation(ed, index);
}

void reloadFormations(Editor& ed) {
    ed.formationList = storage::formationFiles(*ed.files);
    showMode(ed);
}

}  // namespace editor
