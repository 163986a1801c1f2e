-- Card approvals by their number. One approval is booked once: every card
-- line written is looked up by its approval number among the stored card
-- lines and the open entries of the card journal, and so is every approval
-- number the card server answers with before it is booked.
CREATE INDEX IA030MS_AGREE_NO ON IA030MS (AGREE_NO);
CREATE INDEX FA051MS_AGREE_NO ON FA051MS (AGREE_NO);
