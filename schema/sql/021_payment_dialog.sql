-- The payment dialog's use of the approval journal: how an entry was
-- cancelled ("S" at the card server, "T" at the card terminal, as the clerk
-- confirmed when the dialog listed it), and the look-up of a workstation's
-- open entries when a payment dialog opens.

ALTER TABLE FA051MS ADD COLUMN CANCEL_KIND VARCHAR(1);
CREATE INDEX FA051MS_OPEN ON FA051MS (STATUS, WORKSTATION);
