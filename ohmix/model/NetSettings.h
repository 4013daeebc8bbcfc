#ifndef OHMIX_MODEL_NETSETTINGS_H
#define OHMIX_MODEL_NETSETTINGS_H

#include <QString>
#include <QStringList>

// Solver settings and label display choices of the whole program. The network
// builders copy the solver settings into each network they build; the
// editor's items read the label types when they are created; the preferences
// dialog is the one writer. Nothing of it is saved between runs.
class NetSettings {
public:
    NetSettings();
    virtual ~NetSettings();

    QString getBusLabelType() const { return BusLabelType; }
    QString getLoadLabelType() const { return LoadLabelType; }
    QString getGeneratorLabelType() const { return GeneratorLabelType; }
    QString getBranchLabelType() const { return BranchLabelType; }
    QString getTransformerLabelType() const { return TransformerLabelType; }
    QString getShuntLabelType() const { return ShuntLabelType; }

    QString BusLabelType;
    QString LoadLabelType;
    QString GeneratorLabelType;
    QString BranchLabelType;
    QString TransformerLabelType;
    QString ShuntLabelType;
    bool BusLabelHorizontal = false;
    bool LoadLabelHorizontal = false;
    bool GeneratorLabelHorizontal = false;
    bool BranchLabelRotated = true;
    bool TransformerLabelRotated = true;
    bool ShuntLabelHorizontal = true;
    QStringList BusLabelTypes;
    QStringList LoadLabelTypes;
    QStringList GeneratorLabelTypes;
    QStringList BranchLabelTypes;
    QStringList TransformerLabelTypes;
    QStringList ShuntLabelTypes;
    double MVABase = 100.0;     // MVA, the editor's network base
    double NRMaxPMis = 0.001;   // per unit
    double NRMaxQMis = 0.001;   // per unit
    double GSOmega = 0.333;
    double GSMaxPMis = 0.01;    // per unit
    double GSMaxQMis = 0.01;    // per unit
    int NRMaxIter = 50;
    int GSMaxIter = 100;
    bool QLimitsCheck = true;
};

// The program's one settings object.
extern NetSettings GlobalNetSettings;

#endif
