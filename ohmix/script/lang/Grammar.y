/* Grammar of the script language. The parser is pure so that an #include
   can run a nested parse from inside the scanner. Default reductions happen
   only in consistent states, so a top-level statement runs as soon as its
   last token is shifted, and a first token that cannot start a statement
   reaches the `program: error` alternative. */

%code top {
#include "ParserActions.h"
// Messages of the generated parser in the interpreter's words.
#define YY_(Message) ParserMessage(Message)
// Fixed stacks: the generated parser reports overflow when it would store
// its 151st state, so at most 150 states (start state included) are held.
#define YYINITDEPTH 151
#define YYMAXDEPTH 151
}

%code requires {
#include "Data.h"
class Node;
class ohmix_scan;

struct ParseContext {
    ohmix_scan* scanner;
};

// A token's value is the scanner's TokenValue (and for a script-function
// name its definition); a grammar symbol's value is its node, null when
// absent.
struct SemanticValue {
    Data* data;
    Node* node;
};
}

%code {
#include "ConstantFolding.h"
#include "DataFactory.h"
#include "Node.h"
#include "Scanner.h"

// The scanner returns the codes of TokenCodes.h: each must be the number its
// token is declared with below.
static_assert(int{SCRIPT_EOF} == TokenEnd);
static_assert(int{CONSTANT} == TokenConstant);
static_assert(int{NAME} == TokenName);
static_assert(int{BUILTIN} == TokenBuiltin);
static_assert(int{WHILE} == TokenWhile);
static_assert(int{FOR} == TokenFor);
static_assert(int{IF} == TokenIf);
static_assert(int{QUIT} == TokenQuit);
static_assert(int{LOCAL} == TokenLocal);
static_assert(int{FUNCTION} == TokenFunction);
static_assert(int{RETURN} == TokenReturn);
static_assert(int{FUNCNAME} == TokenFuncName);
static_assert(int{ELSE} == TokenElse);
static_assert(int{OR} == TokenOr);
static_assert(int{AND} == TokenAnd);
static_assert(int{GE} == TokenGreaterEqual);
static_assert(int{LE} == TokenLessEqual);
static_assert(int{EQ} == TokenEqual);
static_assert(int{NE} == TokenNotEqual);

namespace {

int yylex(SemanticValue* value, ParseContext& context)
{
    const int token = context.scanner->nextToken();
    value->data = TokenValue;
    value->node = TokenDefinition;
    return token;
}

void yyerror(ParseContext& context, const char* message)
{
    context.scanner->error(message);
}

} // namespace

// The value of a look-ahead token already read when a statement runs; it
// must survive the release after the statement.
#define KEPT_LOOKAHEAD \
    ((yychar == CONSTANT || yychar == NAME || yychar == BUILTIN || yychar == FUNCNAME) ? yylval.data : nullptr)
}

%define api.pure full
%define api.value.type {struct SemanticValue}
%define lr.default-reduction consistent
%define api.prefix {script_}
%param {ParseContext& context}

%token <data> CONSTANT 257 NAME 258 BUILTIN 259
%token WHILE 260 FOR 261 IF 262 QUIT 263 LOCAL 264 FUNCTION 265 RETURN 266
%token <node> FUNCNAME 275
%token ELSE 279 OR 280 AND 281 GE 282 LE 283 EQ 284 NE 285

%type <node> function_definition function_entry local_part local_declarations
%type <node> name_list name_list_opt body_opt statement_list statement branch
%type <node> simple_statement return_value_opt assignment call expression
%type <node> argument_list_opt expression_list matrix_rows matrix_row
%type <data> function_name

%destructor { AbandonFunction($$); } function_entry

%precedence IFX
%precedence ELSE
%left OR
%left AND
%left '<' '>' GE LE EQ NE
%left '+' '-'
%left '*' '/'
%precedence UMINUS

/* Known conflicts, resolved as meant (the build silences their warnings):
   1 shift/reduce: in state 0 `error` both starts `program: error` and can
   follow an empty program; shifting is meant.
   2 reduce/reduce: at the start of a statement "[a, b" and "[a]" read as a
   name list (an earlier rule than `expression: NAME`), as in [a, b] = f(x). */

%%

program
    : %empty                                { }
    | program statement
        {
            if (RunStatement($2, *context.scanner, KEPT_LOOKAHEAD) == StatementOutcome::Recover)
                YYERROR;
        }
    | program function_definition           { }
    | program '$'                           { YYACCEPT; }
    | error                                 { RecoverAtStart(KEPT_LOOKAHEAD); }
    ;

function_definition
    : FUNCTION '[' name_list_opt ']' '=' function_name '(' name_list_opt ')' '{' local_part function_entry body_opt '}'
        {
            $$ = $12;
            $$->children[3] = $13;
            KeepDefinition($$);
        }
    | error                                 { $$ = nullptr; }
    ;

/* A function already defined scans as FUNCNAME: a new definition replaces it. */
function_name
    : NAME                                  { $$ = $1; }
    | FUNCNAME                              { $$ = $<data>1; }
    ;

/* Entered into FunctionTable once `{` and the locals have been read, so the
   body's calls of the function itself are recursive calls. */
function_entry
    : %empty                                { $$ = EnterFunction($<data>-5, $<node>-8, $<node>-3, $<node>0); }
    ;

local_part
    : %empty                                { $$ = nullptr; }
    | local_declarations                    { $$ = $1; }
    ;

local_declarations
    : LOCAL name_list ';'                   { $$ = $2; }
    | local_declarations LOCAL name_list ';' { $1->appendValues($3->values); $$ = $1; }
    ;

name_list
    : NAME                                  { $$ = NewLeaf(NodeNameList, $1); }
    | name_list ',' NAME                    { $1->appendValue($3); $$ = $1; }
    ;

name_list_opt
    : %empty                                { $$ = nullptr; }
    | name_list                             { $$ = $1; }
    ;

body_opt
    : %empty                                { $$ = nullptr; }
    | statement_list                        { $$ = $1; }
    ;

statement_list
    : statement                             { $$ = $1; }
    | statement_list statement              { $$ = NewNode(';', $1, $2); }
    ;

statement
    : ';'                                   { $$ = NewNode(';'); }
    | simple_statement ';'                  { $$ = $1; }
    | IF '(' expression ')' branch %prec IFX { $$ = NewNode(IF, $3, $5); }
    | IF '(' expression ')' branch ELSE branch { $$ = NewNode(IF, $3, $5, $7); }
    | WHILE '(' expression ')' branch       { $$ = NewNode(WHILE, $3, $5); }
    | FOR '(' assignment ';' expression ';' assignment ')' branch { $$ = NewNode(FOR, $3, $5, $7, $9); }
    ;

/* The part an if, else, while or for controls: a statement or a block. */
branch
    : statement                             { $$ = $1; }
    | '{' statement_list '}'                { $$ = $2; }
    ;

simple_statement
    : expression                            { $$ = $1; }
    | assignment                            { $$ = $1; }
    | RETURN return_value_opt               { $$ = NewNode(RETURN, $2); }
    | QUIT                                  { QuitProgram(KEPT_LOOKAHEAD); }
    ;

return_value_opt
    : %empty                                { $$ = nullptr; }
    | expression                            { $$ = $1; }
    ;

assignment
    : NAME '=' expression                   { $$ = NewNode(NodeAssignment, NewLeaf(NAME, $1), $3); }
    | NAME '(' argument_list_opt ')' '=' expression
                                            { $$ = NewNode(NodeIndexedAssignment, NewLeaf(NAME, $1, $3), $6); }
    | '[' name_list ']' '=' call            { $$ = NewNode(NodeMultipleAssignment, NewNode(NodeNameList, $2), $5); }
    ;

call
    : BUILTIN '(' argument_list_opt ')'     { $$ = NewLeaf(BUILTIN, $1, $3); }
    | FUNCNAME '(' argument_list_opt ')'    { $$ = NewNode(FUNCNAME, $1, $3); }
    ;

expression
    : CONSTANT                              { $$ = NewLeaf(CONSTANT, $1); }
    | NAME                                  { $$ = NewLeaf(NAME, $1); }
    | NAME '(' argument_list_opt ')'        { $$ = NewLeaf(NodeIndexing, $1, $3); }
    | call                                  { $$ = $1; }
    | '(' expression ')'                    { $$ = $2; }
    | '+' expression %prec UMINUS           { $$ = $2; }
    | '-' expression %prec UMINUS           { $$ = Operation(NodeNegation, $2); }
    | expression '+' expression             { $$ = Operation('+', $1, $3); }
    | expression '-' expression             { $$ = Operation('-', $1, $3); }
    | expression '*' expression             { $$ = Operation('*', $1, $3); }
    | expression '/' expression             { $$ = Operation('/', $1, $3); }
    | expression '<' expression             { $$ = Operation('<', $1, $3); }
    | expression '>' expression             { $$ = Operation('>', $1, $3); }
    | expression GE expression              { $$ = Operation(GE, $1, $3); }
    | expression LE expression              { $$ = Operation(LE, $1, $3); }
    | expression EQ expression              { $$ = Operation(EQ, $1, $3); }
    | expression NE expression              { $$ = Operation(NE, $1, $3); }
    | expression AND expression             { $$ = Operation(AND, $1, $3); }
    | expression OR expression              { $$ = Operation(OR, $1, $3); }
    | '[' matrix_rows ']'                   { $$ = FinishMatrixLiteral($2, *context.scanner); }
    ;

argument_list_opt
    : %empty                                { $$ = nullptr; }
    | expression_list                       { $$ = $1; }
    ;

/* The error alternatives keep the entries parsed so far, so the statement
   around a faulty argument list or matrix row still runs. */
expression_list
    : expression                            { $$ = NewNode(NodeExpressionList, $1); }
    | expression_list ',' expression        { $1->appendChild($3); $$ = $1; }
    | error                                 { $$ = NewNode(NodeExpressionList); }
    | expression_list error                 { $$ = $1; }
    ;

/* Computed while read: each row is evaluated as soon as it is complete. */
matrix_rows
    : matrix_row                            { $$ = BeginMatrixLiteral($1, *context.scanner); }
    | matrix_rows ';' matrix_row            { AddMatrixRow($1, $3, *context.scanner); $$ = $1; }
    ;

/* An expression list whose numbers are kept as numbers (Node::appendRowEntry). */
matrix_row
    : expression                            { $$ = NewMatrixRow($1); }
    | matrix_row ',' expression             { $1->appendRowEntry($3); $$ = $1; }
    | error                                 { $$ = NewNode(NodeExpressionList); }
    | matrix_row error                      { $$ = $1; }
    ;

%%

#include "ScriptParser.h"

#include <cstdlib>
#include <iostream>

int ScriptParser::parse(ohmix_scan* scanner)
{
    if (!scanner) {
        std::cerr << "No scanner" << std::endl;
        std::exit(1);
    }
    ParseContext context{scanner};
    return yyparse(context) == 0 ? 0 : 1;
}
