// Every control of "Choices of Criteria", varied one at a time on every page, under the callers'
// options, generates the events it generated: the window's lines reach the generators' fields
// as before any change to how the window is built. The events of all variations hash to one
// value; when a generator or a control changes what it should, the new value is in the failure.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "chartdata/option_arrays.h"
#include "foundation/windows/edit_mask.h"
#include "models/criteria_generation.h"
#include "models/events_model_list.h"
#include "models/windows/criteria_dialog.h"
#include "models/windows/harmonics_dialog.h"
#include "models/windows/object_set_chooser.h"
#include "models/windows/planet_status_dialog.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace models {
namespace {

using foundation::ObjectSet;
using testing_support::AnswerModal;
using testing_support::Click;
using testing_support::Find;

uint64_t Fnv(uint64_t h, const void* data, size_t n) {
  const auto* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// The events of a list with their weights, and their number.
uint64_t ListDigest(const TEvList& list) {
  uint64_t h = 1469598103934665603ull;
  for (int32_t i = 0; i < list.Count(); ++i) {
    const ModelEventItem& item = list.ItemRef(i);
    h = Fnv(h, &item.Event, sizeof item.Event);
    h = Fnv(h, &item.Weight, sizeof item.Weight);
  }
  const int32_t n = list.Count();
  return Fnv(h, &n, sizeof n);
}

// A model whose grid crosses some of the ranges of the Coordinates page.
struct Crossing final : CoordinateCrossing {
  bool Crossed(int Object, int, double From, double) const override {
    return (static_cast<int>(From) + Object) % 20 < 9;
  }
};

// The window's records under one set of the callers' options, and the events of each variation
// as a line: their digest, their number and what was varied.
struct VariationRun {
  chartdata::OptionRecordSet options;
  TEvList list;
  CriteriaChoices choices;
  ChooseCriteriaOptions o;
  Crossing crossing;
  std::vector<std::string> lines;
  VariationRun() {
    o.TargetList = &list;
    o.Glyphs = &options.glyphs;
    o.Aspects = &options.aspects;
    // Small sets where a page multiplies them.
    choices.AngleGrid.First = {0, 2};
    choices.AngleGrid.Second = {0, 2, 5};
    choices.Coordinates.Objects = {0, 3};
    choices.Pictures.Picture = {0, 2, 3, 4, 5};
    choices.Pictures.Aspected = {1, 2, 6};
  }
  void Add(TWWEv_Iter& w, const std::string& what) {
    Click(&w, "BitBtn2");
    Click(&w, "BitBtn1");
    char events[64];
    std::snprintf(events, sizeof events, "%016llx %5d ",
                  static_cast<unsigned long long>(ListDigest(list)), list.Count());
    lines.push_back(events + what);
  }
};

// Every control of every page shown, varied one at a time and put back (a chosen set stays),
// in the order of their names; "Add to List" after each on a cleared list.
void VaryPages(VariationRun& r, TWWEv_Iter& w, const std::string& prefix) {
  auto* pages = Find<QTabWidget>(&w, "PageControl1");
  for (int i = 0; i < pages->count(); ++i) {
    if (!pages->isTabVisible(i)) continue;
    pages->setCurrentIndex(i);
    QWidget* sheet = pages->widget(i);
    const std::string page = prefix + pages->tabText(i).toStdString() + ": ";
    r.Add(w, page + "first");
    QList<QWidget*> controls = sheet->findChildren<QWidget*>();
    std::sort(controls.begin(), controls.end(),
              [](QWidget* a, QWidget* b) { return a->objectName() < b->objectName(); });
    for (QWidget* c : controls) {
      const std::string name = c->objectName().toStdString();
      if (name.empty() || name.starts_with("qt_") || !c->isEnabled()) continue;
      if (auto* box = qobject_cast<QComboBox*>(c)) {
        const int keep = box->currentIndex();
        for (int k = 0; k < box->count(); ++k) {
          if (k == keep) continue;
          box->setCurrentIndex(k);
          r.Add(w, page + name + "=" + std::to_string(k));
        }
        box->setCurrentIndex(keep);
      } else if (auto* check = qobject_cast<QCheckBox*>(c)) {
        check->setChecked(!check->isChecked());
        r.Add(w, page + name + " toggled");
        check->setChecked(!check->isChecked());
      } else if (auto* spin = qobject_cast<QSpinBox*>(c)) {
        const int keep = spin->value();
        for (int v : {spin->minimum(), spin->minimum() + 1, std::min(spin->maximum(), keep + 3)}) {
          if (v == keep) continue;
          spin->setValue(v);
          r.Add(w, page + name + "=" + std::to_string(v));
        }
        spin->setValue(keep);
      } else if (auto* edit = qobject_cast<foundation::THEditMask*>(c)) {
        const double keep = edit->GetValue();
        for (double v : {0.0, 1.3, 3.0}) {
          edit->SetValue(v);
          r.Add(w, page + name + "=" + std::to_string(static_cast<int>(v * 10)) + "/10");
        }
        edit->SetValue(keep);
      } else if (auto* list = qobject_cast<QListWidget*>(c)) {
        for (int k = 0; k < list->count(); ++k) {
          QListWidgetItem* item = list->item(k);
          const Qt::CheckState keep = item->checkState();
          item->setCheckState(keep == Qt::Checked ? Qt::Unchecked : Qt::Checked);
          r.Add(w, page + name + " line " + std::to_string(k));
          item->setCheckState(keep);
        }
      } else if (auto* button = qobject_cast<QPushButton*>(c)) {
        // The orb/step table's buttons change no event of the default table.
        if (!button->isVisible() || name == "BitBtn18" || name == "OrbButton") continue;
        if (name.starts_with("SpeedButton")) {  // the quick choices: no dialog
          button->click();
          r.Add(w, page + name + " clicked");
          continue;
        }
        AnswerModal<QDialog>([](QDialog& d) {
          if (qobject_cast<TDD_ObjSet*>(&d)) {
            Click(&d, "BitBtnClear");
            for (int m : {1, 2, 3, 5, 30})
              if (auto* b = d.findChild<QCheckBox*>(QStringLiteral("Member%1").arg(m)))
                b->setChecked(true);
            Click(&d, "BitBtn1");
          } else if (auto* h = qobject_cast<TSS_S50_Master_PickH*>(&d)) {
            auto* l = Find<QListWidget>(h, "CheckListBox1");
            l->item(1)->setCheckState(Qt::Checked);
            l->item(3)->setCheckState(Qt::Checked);
            Click(h, "BitBtn1");
          } else if (auto* s = qobject_cast<TW_EdEvStatus*>(&d)) {
            Find<QCheckBox>(s, "CheckBoxUse4")->setChecked(true);
            Find<QComboBox>(s, "ComboBox3")->setCurrentIndex(1);
            Click(s, "BitBtnOk");
          } else {
            d.reject();
          }
        });
        button->click();
        testing_support::Settle();
        r.Add(w, page + name + " clicked (asked)");
      }
    }
  }
}

TEST(ModelsCriteriaVariations, EveryControlGeneratesWhatItGenerated) {
  std::filesystem::remove(IterOrbStepFile());  // "Manually" takes the table's first values
  // The callers' options: natal only with the objects restricted and a model, and the copies
  // with the extended orb on the caller's pages.
  struct Options {
    const char* name;
    bool natal, restrict, copies, extended, model;
    std::vector<int> pages;
  };
  const Options cases[] = {
      {"plain ", false, false, false, false, false, {}},
      {"natal restricted ", true, true, false, false, true, {}},
      {"copies extended ", false, false, true, true, true, {2, 8}},
  };
  std::vector<std::string> all;
  foundation::ChartRecord chart1{};  // the objects 0, 1, 2, 3, 5 and 18
  chart1.GeoLon.fill(foundation::MissingValue);
  for (int slot : {0, 1, 2, 3, 5, 18}) chart1.GeoLon[static_cast<size_t>(slot)] = slot;
  for (const Options& k : cases) {
    VariationRun r;
    r.o.NatalOnly = k.natal;
    r.o.RestrictObjects = k.restrict;
    r.o.NatalChart = &chart1;
    r.o.ShowCopies = k.copies;
    r.o.ShowExtendedOrb = k.extended;
    if (k.model) r.o.Model = &r.crossing;
    for (int p : k.pages) r.o.PageSet.Include(p);
    // The remembered choices reopen the window as it was left.
    CriteriaChoices after;
    {
      TWWEv_Iter w(r.o, r.choices);
      w.show();
      if (k.extended) Find<QSpinBox>(&w, "SpinEdit8")->setValue(25);
      VaryPages(r, w, k.name);
      after = w.Choices();
    }
    {
      TWWEv_Iter w(r.o, after);
      w.show();
      auto* pages = Find<QTabWidget>(&w, "PageControl1");
      for (int i = 0; i < pages->count(); ++i) {
        if (!pages->isTabVisible(i)) continue;
        pages->setCurrentIndex(i);
        r.Add(w, std::string(k.name) + "reopened " + pages->tabText(i).toStdString());
      }
    }
    all.insert(all.end(), r.lines.begin(), r.lines.end());
  }
  uint64_t h = 1469598103934665603ull;
  for (const std::string& l : all) h = Fnv(h, l.data(), l.size());
  char digest[20];
  std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(h));
  const std::string listed = testing_support::TestHome() + "criteria_variations.txt";
  EXPECT_EQ(std::string(digest), "f296a20bab9e1684") << "each variation's events: " << listed;
  if (::testing::Test::HasFailure()) {
    FILE* f = std::fopen(listed.c_str(), "w");
    for (const std::string& l : all) std::fprintf(f, "%s\n", l.c_str());
    std::fclose(f);
  }
}

}  // namespace
}  // namespace models
