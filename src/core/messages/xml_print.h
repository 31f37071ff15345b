#pragma once

#include "app/outcome.h"
#include "messages/instat_reader.h"
#include "reports/declaration_form.h"

class Tdm;

// The declaration form of a declaration read from a message: its items go through the logged-in user's
// rows of temphlasenie (replaced in one transaction), the header from the message's parties. A database error
// is the failure's problem.
Outcome<DeclarationForm> XmlDeclarationForm(Tdm &dm, const TEnvelope &envelope, const TDeclaration &declaration);
