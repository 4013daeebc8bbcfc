/*
 * Defines the program's one settings object, whose constructor starts each element's label type at
 * "None", the first entry of that element's list of label choices.
 */
#include "NetSettings.h"

NetSettings GlobalNetSettings;

NetSettings::NetSettings()
    : BusLabelType("None"),
      LoadLabelType("None"),
      GeneratorLabelType("None"),
      BranchLabelType("None"),
      TransformerLabelType("None"),
      ShuntLabelType("None"),
      BusLabelTypes({"None", "Voltage", "Name"}),
      LoadLabelTypes({"None", "Load"}),
      GeneratorLabelTypes({"None", "Output"}),
      BranchLabelTypes({"None", "Impedance"}),
      TransformerLabelTypes({"None", "Parameters"}),
      ShuntLabelTypes({"None", "Shunt Value"})
{
}

NetSettings::~NetSettings() = default;
