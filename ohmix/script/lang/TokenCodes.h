#ifndef OHMIX_TOKEN_CODES_H
#define OHMIX_TOKEN_CODES_H

// Token codes of the scanner, which are also the parse-tree node types.
// Single-character tokens are the character's own code. Grammar.y declares
// the same numbers and checks each against these.
enum TokenCode : int {
    TokenEnd = 0,
    TokenConstant = 257,   // number, string literal or named constant
    TokenName = 258,       // identifier in no table
    TokenBuiltin = 259,    // built-in function name
    TokenWhile = 260,
    TokenFor = 261,
    TokenIf = 262,
    TokenQuit = 263,       // quit and exit
    TokenLocal = 264,
    TokenFunction = 265,
    TokenReturn = 266,
    TokenFuncName = 275,   // script function name
    TokenElse = 279,
    TokenOr = 280,         // ||
    TokenAnd = 281,        // &&
    TokenGreaterEqual = 282,
    TokenLessEqual = 283,
    TokenEqual = 284,
    TokenNotEqual = 285,
};

// Parse-tree node types that are no scanner token.
enum NodeCode : int {
    NodeNameList = 267,
    NodeExpressionList = 268,
    NodeMatrixLiteral = 269,
    NodeIndexing = 270,
    NodeFunctionDefinition = 271,
    NodeFailedLiteral = 272,     // a matrix literal that could not be computed
    NodeAssignment = 273,
    NodeMultipleAssignment = 274,
    NodeIndexedAssignment = 276,
    NodeNegation = 286,
};

#endif
