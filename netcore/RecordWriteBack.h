// Writing a network model's value back into the record field it was
// converted from, in both network models.
#ifndef OHMIX_NETCORE_RECORDWRITEBACK_H
#define OHMIX_NETCORE_RECORDWRITEBACK_H

// A conversion and its inverse do not always round trip in floating point:
// 116 MW per unit of 100 MVA and back gives 115.99999999999999, -10.33
// degrees in radians and back -10.330000000000002. So the field keeps its
// value exactly when the model's value is the one the field converts to
// (toModel(field)): a value the model left as it was read is written as it
// was read. Any other value is written as toField(model), in full.
template <class ToModel, class ToField>
double WrittenBack(double field, double model, ToModel toModel, ToField toField)
{
    return toModel(field) == model ? field : toField(model);
}

// A power field (MW or Mvar) from its value per unit of base (MVA).
inline double PowerWrittenBack(double field, double perUnit, double base)
{
    return WrittenBack(
        field, perUnit, [base](double mw) { return mw / base; },
        [base](double pu) { return pu * base; });
}

#endif
