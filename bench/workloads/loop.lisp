(defun work ()
  (labels ((count-up (i sum)
             (if (< i 1000) (count-up (+ i 1) (+ sum (* i 3))) sum)))
    (count-up 0 0)))
